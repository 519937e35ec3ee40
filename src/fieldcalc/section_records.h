#pragma once
// Records owned by the field-data computation: the job, the section being processed and its point
// arrays, and the open workbook of the Excel readers.
namespace velmora {

struct JobParameters {};
struct CurrentSection {};
struct SectionPointArrays {};
struct ExcelSession {};

}  // namespace velmora
