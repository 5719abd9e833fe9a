/*
 * Adds a doctors' meal to the amount of a charge grid row. EnterMeal passes the row's present
 * values to the popup, stores the resulting meal in the row and has AddMealAmount add it. The grid
 * cells carry the data between these steps.
 */
#include "charges/DoctorsMeal.h"

#include "charges/frmMeals.h"
#include "core/LegacyValues.h"
#include "core/clsParameters.h"
#include "core/modGlobals.h"
#include "ui/FlexGrid.h"

namespace charges {

namespace {
enum Column { DEPARTMENT = 1, DESCRIPTION = 3, AMOUNT = 6, MEALAMOUNT = 16, MEALREMARKS = 17 };
} // namespace

bool DoctorsMeal::IsMealRow(int row) const
{
    return core::Parameters().NRMealDoctors() && m_grid.TextMatrix(row, DEPARTMENT) == QLatin1String("NR");
}

void DoctorsMeal::AddMealAmount(int row)
{
    try {
        if (!IsMealRow(row))
            return;
        // An amount of 500 with a meal of 120 becomes 620. A second run would give 740, so the
        // amount must be computed afresh before each call.
        const core::Money amount = legacy::ValMoney(m_grid.TextMatrix(row, AMOUNT)) +
                                   legacy::ValMoney(m_grid.TextMatrix(row, MEALAMOUNT));
        m_grid.setTextMatrix(row, AMOUNT, amount.toPlainString());
    } catch (const std::exception &e) {
        modGlobals::ShowErrorMessage(e);
    }
}

bool DoctorsMeal::EnterMeal(int row, QWidget *parent)
{
    if (!IsMealRow(row))
        return false;
    frmMeals popup(*this, parent);
    popup.setProcedure(m_grid.TextMatrix(row, DESCRIPTION));
    popup.setRemarks(m_grid.TextMatrix(row, MEALREMARKS));
    popup.setAmount(legacy::ValMoney(m_grid.TextMatrix(row, MEALAMOUNT)));
    popup.exec();
    m_grid.setTextMatrix(row, MEALAMOUNT, MealAmount.toPlainString());
    m_grid.setTextMatrix(row, MEALREMARKS, MealRemarks);
    // Comes after the cells are written, because AddMealAmount reads the meal from the grid and
    // not from MealAmount.
    AddMealAmount(row);
    return true;
}

} // namespace charges
