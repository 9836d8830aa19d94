// lab/view/sheets.h: exercise sheets and their answer keys, as A4 PDFs.
#pragma once

#include <QByteArray>
#include <QString>
#include <vector>

#include "../model/practice.h"
#include "export.h"

namespace lab {

// The sheet: two exercises a page, each with its tree before, the operation and room to draw.
// The footer prints the seed as typed, so that the teacher can make that student's key.
// Words in the language installed; the same exercises and seed give the same bytes.
QByteArray ExerciseSheetPdf(const std::vector<Exercise> &exercises, const QString &seedText);
// The key: an exercise a page, with every rotation named, the final tree (its keys in
// pre-order, and its picture) and the pictures of its key steps: where the key attaches or
// what takes the deleted node's place, and each node out of balance and its rotation done.
QByteArray AnswerKeyPdf(const std::vector<Exercise> &exercises, const QString &seedText);

// The sheet at sheetPath and, unless keyPath is empty, the key at keyPath: both whole, or
// neither (every old file kept).
ExportResult WriteExerciseSheets(const QString &sheetPath, const QString &keyPath,
                                 const std::vector<Exercise> &exercises, const QString &seedText);

}  // namespace lab
