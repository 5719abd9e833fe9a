#pragma once
// The doctors' meal amount of an "NR" row of a charge entry grid (the Post
// Charges grid's layout: 1 department, 3 description, 6 amount, 16 meal
// amount, 17 meal remarks). The charge window keeps one of these: its
// MealAmount and MealRemarks are the values the meals popup confirmed, and
// its AddMealAmount(row) is the routine below.
//
// The meal counts once: the quantity step computes the amount as quantity x
// unit price, then runs EnterMeal (or, for any later computation of the
// amount, AddMealAmount), which adds column 16 to column 6 as it stands.

#include "core/Money.h"

#include <QString>

class QWidget;

namespace ui {
class FlexGrid;
}

namespace charges {

class DoctorsMeal {
public:
    explicit DoctorsMeal(ui::FlexGrid &entryGrid) : m_grid(entryGrid) {}

    // Written by the popup's OK; they keep their values until the next OK.
    core::Money MealAmount;
    QString MealRemarks;

    // While the parameter NRMealDoctors is set and column 1 of the row is
    // exactly "NR": column 6 becomes the leading number of column 6 plus that
    // of column 16. Other rows are never changed. An error is reported
    // through ShowErrorMessage and leaves the row as it was.
    void AddMealAmount(int row);

    // The meal step of Enter in the quantity column, after the amount was
    // computed: for an "NR" row while NRMealDoctors is set, shows frmMeals
    // with the row's description, meal amount and remarks, writes what it
    // confirms into columns 16 and 17 and adds the meal (AddMealAmount).
    // False, showing nothing, for any other row or with the parameter off.
    bool EnterMeal(int row, QWidget *parent = nullptr);

private:
    bool IsMealRow(int row) const;

    ui::FlexGrid &m_grid;
};

} // namespace charges
