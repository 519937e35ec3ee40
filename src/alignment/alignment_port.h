#pragma once
// What the alignment and land-occupation workers may do to their dialog.
namespace velmora {

class AlignmentPort {
 public:
  virtual ~AlignmentPort() = default;
  // Empty the input-name box (`txtText1`), so the next OK asks for an input file again.
  virtual void clearInputBox() = 0;
};

}  // namespace velmora
