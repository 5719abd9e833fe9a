/*
 * Plain labels serve as pictures and caption, made as children of the window, which therefore
 * deletes them; the returned pointers only let the caller fill, show or move them.
 */
#include "ui/PatientBanner.h"

#include "ui/ImageButton.h"
#include "ui/StandardIcon.h"

#include <QLabel>
#include <QStyle>

namespace ui {

PatientBanner AddPatientBanner(QWidget *window, const QRect &imageAt, const QRect &captionAt)
{
    PatientBanner banner;
    banner.image = new QLabel(window);
    banner.image->setObjectName(QStringLiteral("imgPatient"));
    // The pixmap is asked for at the label's size, because a QLabel does not scale its picture
    // unless told to.
    banner.image->setPixmap(StandardIcon(QStyle::SP_FileDialogInfoView).pixmap(imageAt.size()));
    banner.image->setGeometry(imageAt);
    // Without an explicit hide() a child made before its window is shown would appear together
    // with the window.
    banner.image->hide();
    banner.caption = new QLabel(window);
    banner.caption->setObjectName(QStringLiteral("lblPatient"));
    QFont bold = banner.caption->font();
    bold.setBold(true);
    banner.caption->setFont(bold);
    banner.caption->setGeometry(captionAt);
    banner.caption->hide();
    return banner;
}

QLabel *AddCloseImage(QWidget *window, const QString &tip, const QRect &at, std::function<void()> onClick)
{
    auto *image = new QLabel(window);
    image->setObjectName(QStringLiteral("imgLegend(1)"));
    image->setToolTip(tip);
    image->setPixmap(StandardIcon(QStyle::SP_DialogCloseButton).pixmap(at.size()));
    image->setCursor(Qt::PointingHandCursor);
    image->setGeometry(at);
    OnClick(image, std::move(onClick));
    return image;
}

} // namespace ui
