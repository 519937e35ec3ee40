#include "coordinates/coordinates_controls.h"

#include <utility>

namespace velmora {

const BoxControls<RotationWindowBoxes>& RotationControls() {
  using B = RotationWindowBoxes;
  static const BoxControls<B> declared = [] {
    BoxControls<B> d;
    auto& c = d.controls;
    // The common points: the base point before and after, then the reference point, N before E; each
    // other value moves its point 10 m, which keeps the two points apart.
    const char* const names[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text7", "Text8"};
    const char* const others[] = {"1932.605", "1521.546", "5129242.71", "582679.367",
                                  "2010",     "2010",     "5129439.218", "583133.367"};
    for (int i = 0; i < 8; ++i) {
      c.push_back(TextControl<B>(names[i], [i](B& b) -> QString& { return b.points.texts[i]; }).otherTexts({others[i]}));
    }
    c.push_back(TextControl<B>("Text9", FieldOf<B>(&B::file, &RotationFileBoxes::InputFileName)).unseenAlways(kRowsFiles));
    c.push_back(TextControl<B>("Text10", FieldOf<B>(&B::file, &RotationFileBoxes::SaveFileName)).unseenAlways(kRowsFiles));
    // No layout chosen: none, which the rotate button refuses.
    const char* kRead = "the layout read is the row's: its seed is written in it";
    const char* kWritten = "the layout written must be the one read: another is refused";
    for (const auto& [name, format, source] :
         {std::tuple{"Option1", RotationFormat::Cor, true}, {"Option3", RotationFormat::Sokkia, true},
          {"Option4", RotationFormat::Rtk, true}, {"Option8", RotationFormat::Cass, true},
          {"Option2", RotationFormat::Cor, false}, {"Option5", RotationFormat::Sokkia, false},
          {"Option7", RotationFormat::Rtk, false}, {"Option6", RotationFormat::Cass, false}}) {
      c.push_back(OptionControl<B, RotationFormat>(
                      name, source ? FieldOf<B>(&B::file, &RotationFileBoxes::source) : FieldOf<B>(&B::file, &RotationFileBoxes::target),
                      format)
                      .unseenAlways(source ? kRead : kWritten));
    }
    return d;
  }();
  return declared;
}

}  // namespace velmora
