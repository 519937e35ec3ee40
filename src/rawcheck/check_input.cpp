/*
 * Forwards the open test and the closing to the text reader it owns through a pointer.
 */
#include "platform/text_reader.h"
#include "rawcheck/check_records.h"

namespace velmora {

CheckInput::CheckInput() : text_(std::make_unique<TextReader>()) {}
CheckInput::~CheckInput() = default;

bool CheckInput::isOpen() const { return text_->isOpen(); }

void CheckInput::close() { text_->close(); }

}  // namespace velmora
