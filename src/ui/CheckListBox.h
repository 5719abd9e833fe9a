#pragma once
// A sorted list with a check box on every line (the exam lists). Lines are
// kept in text order; a line put back with AddItem after RemoveItem returns
// unchecked to its sorted place, so the positions recorded for other lines
// stay valid. Indexes count from 0; ListIndex() is -1 without a current line.

#include <QListWidget>

namespace ui {

class CheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CheckListBox(QWidget *parent = nullptr);

    int ListCount() const { return count(); }
    // "" outside the list.
    QString List(int index) const;
    // Adds the line unchecked at its sorted place and answers that place.
    int AddItem(const QString &text);
    void RemoveItem(int index);
    void Clear() { clear(); }
    // The first line equal to the text, or -1.
    int IndexOf(const QString &text) const;

    bool Selected(int index) const;
    // Checks or unchecks a line by code, as a click of its box does (ItemCheck follows).
    void setSelected(int index, bool checked);
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index) { setCurrentRow(index); }

    // The width (pixels) at which every line reads whole beside its check
    // box, a vertical scroll bar included. A line padded out with blanks to
    // carry a code beyond the edge is read up to its padding.
    int FitWidth() const;

Q_SIGNALS:
    // The check box of a line changed, by the user or by setSelected.
    void ItemCheck(int index);

private:
    bool m_filling = false;
};

} // namespace ui
