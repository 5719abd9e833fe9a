#pragma once
// The image buttons of the borderless dialogs: a bold caption label lying
// over a button picture. The picture is the normal one (picture 4 of the
// dialogs' image list, "Blue") and the highlighted one (picture 5, "Yellow")
// while the mouse is over the caption. A click on the caption or the picture
// runs Click.

#include <QLabel>
#include <QObject>
#include <QPixmap>

#include <functional>

namespace ui {

class ImageButton : public QObject {
    Q_OBJECT
public:
    ImageButton(QLabel *image, QLabel *caption);
    // The two pictures, drawn for the image's size.
    static QPixmap Picture4(const QSize &size);
    static QPixmap Picture5(const QSize &size);
    bool IsHot() const { return m_hot; }
    QLabel *Image() const { return m_image; }
    QLabel *Caption() const { return m_caption; }
    // The normal picture again (the mouse moved over the dialog itself).
    void Restore();
    // Off: the picture keeps its normal look under the mouse (a button
    // without a hover look); clicks work as before.
    void setHoverLook(bool on);

Q_SIGNALS:
    void Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHot(bool hot);

    QLabel *m_image;
    QLabel *m_caption;
    bool m_hot = false;
    bool m_hoverLook = true;
};

// An image button of a dialog: the image named imageName under its caption
// label, both at the same place (twips, 1380 x 600); the caption is bold.
ImageButton *AddImageButton(QWidget *dialog, const QString &imageName, const QString &captionName,
                            const QString &caption, int leftTwips, int topTwips);

// A left click on the widget (a label or an image) runs fn while the widget is enabled.
void OnClick(QWidget *widget, std::function<void()> fn);

} // namespace ui
