#pragma once
// The feature-code vocabulary: the one fixed list of codes that every reader of coded data accepts,
// with the Chinese feature name the drawings print; and the splitter that cuts a code off the number
// it follows, a FeatureCodedToken ("76.3hy" -> "76.3", "HY").
#include <QString>

namespace velmora {

class Ui;

constexpr int CodeIsNumber = 0;
constexpr int CodeKnown = 1;
constexpr int CodeUndefined = 88888;

// Looks a code up (exact, case-sensitive, no trimming). "shuzi" gives CodeIsNumber and ""; a code
// of the vocabulary gives CodeKnown and its name ("" for the codes known without one); anything else
// gives CodeUndefined and "". Both outputs are written on every call.
void FeatureNameForCode(const QString& code, int& result, QString& name);

// TokenNumber: 1 when text is exactly one of the characters "0" to "9", otherwise 0.
void IsDigitText(const QString& text, int& TokenNumber);

// The number of codes in the vocabulary (168).
int FeatureCodeCount();

// Cuts the feature code off a token. On return token holds the number part, length the token's
// length before the cut, cls "shuzi", the upper-cased code or the faulty five characters; flag is
// written only when a one-character code follows a digit (OneCharacterCodeFlag).
// loneP: one more rule, a trailing "P" not preceded by a digit or another "P" is a code.
// Returns false for a faulty token (no digit among its last five characters; cls holds those
// characters upper-cased). It asks nothing, so a reader on any thread may call it: the reading that
// meets the record in order tells the user (ShowFaultyFeatureCode).
bool CutFeatureCode(QString& token, int& length, QString& cls, bool& flag, bool addedPointsDrawn,
                    bool loneP = false);
// CutFeatureCode without the cut, for a reader that keeps the token whole: the number of characters
// the code takes off the token's end (0 for a number, "shuzi"), or -1 for a faulty token; cls and
// flag as CutFeatureCode leaves them.
int FeatureCodeLength(const QString& token, QString& cls, bool& flag, bool addedPointsDrawn,
                      bool loneP = false);
// The added-section flag CutFeatureCode writes for a one-character code `cls`: set for "J" (an added
// section) when added points are not drawn; the drawings then skip the section (IsSkippedAddedSection).
bool OneCharacterCodeFlag(QStringView cls, bool addedPointsDrawn);
// Whether a code the splitter cut holds a control character (a stray byte after a number, as a DOS
// editor or a download leaves one): no code of any vocabulary, so a question about it keeps the number
// alone on Ignore, where a word the vocabulary lacks is kept as written.
bool IsStrayCode(QStringView code);
// The message for a faulty token CutFeatureCode refused (token as cut, cls as it left it).
void ShowFaultyFeatureCode(Ui& ui, const QString& token, const QString& cls);

// CutFeatureCode for a reading that meets the token in order: a faulty token's message is shown.
void SplitFeatureSuffix(QString& token, int& length, QString& cls, bool& flag,
                        bool addedPointsDrawn, Ui& ui);
// The same with the lone "P" rule.
void SplitFeatureSuffixP(QString& token, int& length, QString& cls, bool& flag,
                         bool addedPointsDrawn, Ui& ui);

}  // namespace velmora
