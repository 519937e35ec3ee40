#pragma once
// Records owned by the application shell: the title-block texts and switches, and the profile and
// large-section table rows. Filled by start-up and the dialogs that edit them.
namespace velmora {

struct TitleBlockFields {};
struct ProfileRowTable {};

}  // namespace velmora
