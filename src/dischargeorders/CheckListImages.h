#pragma once
// The billing checklist's pictures, drawn here: 1 "Unchecked" (an empty box),
// 2 "Checked" (a green tick in a box), 3 "Crossed" (a red cross in a box),
// each 20 x 18 pixels, counted from 1 as the list counts them.

#include <QList>
#include <QPixmap>
#include <QString>

namespace dischargeorders {

class CheckListImages {
public:
    CheckListImages();
    int Count() const { return int(m_pictures.size()); }
    // A null picture for an index outside 1..Count().
    QPixmap Picture(int index) const;
    QString Key(int index) const;

    static constexpr int Width = 20;
    static constexpr int Height = 18;

private:
    QList<QPixmap> m_pictures;
    QStringList m_keys;
};

} // namespace dischargeorders
