#pragma once
// The table rows and paper of the profile drawn from sections, as the row file zdxxzdyfile.dat holds
// them: loaded into the shared records by both profile windows, written by the table options window.
#include <QString>
#include "profile/profile_state.h"

namespace velmora {


// Reads zdxxzdyfile.dat into ProfileRowTable (rows, heights, digit height, text ratio; rows after
// the count emptied) and DrawingOptions (PaperIndex, SheetOrientation, SheetDrawLength, PaperWidth,
// PaperHeight, in centimetres). Values the file does not hold (a missing or short file, text where
// a number belongs) take the start-up defaults; the returned text then names the file for a message
// (empty when the file was complete).
QString LoadProfileTableFile(ProfileState state);

// Reads dyzdxxzdyfile.dat into ProfileRowTable (rows after the count emptied) and its spare value
// into DrawingOptions::LargeSectionOption; the same defaults and message text as above.
QString LoadSingleProfileTableFile(ProfileState state);

// The paper name of a paper index: 0 "A0" .. 4 "A4", 5 "zdy"; empty for any other index.
QString ProfilePaperName(int paperIndex);

}  // namespace velmora
