#pragma once
// The format conversion between section result layouts: a section file is read one section at a
// time (standard .ccl, design .cgh, general .txt, centre-relative .hsy, reclamation .hdm and .hd),
// normalised and checked, and written in one of twelve layouts over a station range.
//
// Its job (ConversionJob) is made from the boxes of the dialog ssygs by MakeConversionJob.
#include <QString>

#include "fieldcalc/section_layouts.h"
#include "platform/box_bounds.h"
#include "platform/ordered_run.h"
#include "platform/window_modes.h"
#include "platform/window_job.h"
#include "transform/transform_state.h"

namespace velmora {

class Ui;

// What the worker may do to its dialog.
class FormatConversionPort {
 public:
  virtual ~FormatConversionPort() = default;
  virtual void clearSourceBox() = 0;  // ssygs.Text3
  virtual void showZhuanhuan() = 0;   // the distance/elevation dialog, after an illegal station
};

// The refusal of a source/target pair the conversion cannot write ("" when it can): shu and heng
// keep the source's own fields, which the reclamation sources do not have.
QString ConversionPairRefusal(SectionLayout source, SectionLayout target);

// The dialog's boxes as the user left them. The layouts are the chosen options' words (the registry's
// ConversionSource and ConversionTarget rows, "sxddouhao" a source the conversion cannot read; empty:
// none chosen or a placeholder).
struct ConversionBoxes {
  QString RawFileName;         // Text3: the source
  QString SaveFileName;        // Text4: the output as typed (its ending is the target's)
  bool standardStations = true;  // the station form (Option1, else numbered sections)
  QString StartStationText;    // Text1
  QString EndStationText;      // Text2
  QString ParameterCountText;  // Text5: the values closing a general record
  QString SourceLayoutCodeP;
  QString OutputFormatCode;
};

struct ConversionJob {
  QString RawFileName;
  // The output as the dialog names it (the target's ending, "(竖)"/"(横)" and the source's word for the
  // arrangements, "(修改).hd" for a .hd written as .hd); for gsy only its folder counts.
  QString SaveFileName;
  SectionLayout source = SectionLayout::Ccl;
  SectionLayout target = SectionLayout::Cgh;
  bool standardStations = true;
  QString StartStationText;  // trimmed
  QString EndStationText;
  // The range the run takes, read from the boxes once by the job function.
  double StartStationValue = 0;
  double EndStationValue = 0;
  int ParameterCount = 0;
};

// The dialog's modes (ssygs): each source it reads (源数据格式), the general file with the values
// closing its records counted (参数个数 N), and each target it writes (转换格式为), gsy one file a
// station. 竖向排列(多逗) is a source the conversion refuses, and the options named 名称待定 start nothing:
// none of them is a mode.
const WindowModes& ConversionWindowModes();

// Refuses, in the dialog's order and words: no source file, no end, no output, a source or target the
// conversion has no reader or writer for, a pair it cannot write, an output named ".ccl" twice, a
// parameter count that is no number, the output naming the source, hsy converted to hsy, and last the
// range boxes, read once by value (ReadRangeBoxes under "数据格式转换提示", focusing Text1 or Text2):
// the run takes the job's StartStationValue and EndStationValue.
// The window's boxes with their domains at its choices: the range boxes with standard stations.
std::vector<BoundedBox<ConversionBoxes>> ConversionBoundedBoxes(const ConversionBoxes& boxes);
Made<ConversionJob> MakeConversionJob(const ConversionBoxes& boxes);

// The dialog's question before the run, whether to replace the output the job names; false keeps the
// file. None for gsy: the run asks about its files of one a station itself.
bool MayReplaceConversionOutput(Ui& ui, const ConversionJob& job);

// `state` gives the vocabulary, the splitter's state and the values the sections leave behind.
void ConvertSectionResultFormat(const ConversionJob& job, TransformState state, Ui& ui, FormatConversionPort& port,
                                const Parallelism& parallelism = {});

}  // namespace velmora
