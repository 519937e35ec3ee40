/*
 * Keeps a check run's text reader from construction and its workbook from first use.
 */
#include "platform/text_reader.h"
#include "platform/workbook.h"
#include "fieldcalc/check_records.h"

namespace velmora {

CheckInput::CheckInput() : text_(std::make_unique<TextReader>()) {}
// Defaulted here because unique_ptr needs complete types, which the header only forward-declares.
CheckInput::~CheckInput() = default;

Workbook& CheckInput::workbook() {
  if (!workbook_) workbook_ = std::make_unique<Workbook>();
  return *workbook_;
}

// A workbook not yet created counts as closed.
bool CheckInput::isOpen() const { return text_->isOpen() || (workbook_ && workbook_->isOpen()); }

void CheckInput::close() {
  text_->close();
  if (workbook_) workbook_->close();
}

}  // namespace velmora
