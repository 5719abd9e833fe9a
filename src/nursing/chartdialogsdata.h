#pragma once
// The reads and writes of the chart's diet, height and weight and precautions
// dialogs on the shared connection. Every value is bound; errors reach the
// caller as core::DbError. The dialogs decide the transactions.

#include <QString>

namespace nursing::chartdialogsdata {

// The admission's current diet code and remarks (Null read as empty).
struct CurrentDiet {
    bool found = false;
    QString dietID;
    QString remarks;
};
CurrentDiet ReadCurrentDiet(const QString &idNum);

// STATION..Nurse_AppendDiet with its eight arguments in the callers' order.
struct DietPosting {
    QString idNum, hospitalNumber, dietID, dietDate, remarks, postedBy, extraMeal, counceling;
};
void AppendDiet(const DietPosting &posting);

// STATION..sp_Nurse_Save_Patient_HTWT (admission number, height, weight).
void SaveHeightWeight(const QString &idNum, const QString &height, const QString &weight);

// The precautions text of the admission's history row, in the out-patient
// history for a number ending in "B"; an admission without a row gets one,
// keyed by the trimmed number.
void SavePrecautions(const QString &idNum, const QString &precautions);

} // namespace nursing::chartdialogsdata
