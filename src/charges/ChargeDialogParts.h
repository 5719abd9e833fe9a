#pragma once
// Pieces the charge dialogs share: the amount and reading boxes' key rule,
// the image buttons with a caption over them, and the title band.

#include <QLabel>
#include <QObject>
#include <QPixmap>

#include <functional>

class QDialog;
class QLineEdit;

namespace charges {

// An image button: the image shows picture 4 of the dialog's image list, and
// picture 5 while the mouse is over its caption label, which lies over the
// image. A click on the caption or the image runs Click.
class ImageButton : public QObject {
    Q_OBJECT
public:
    ImageButton(QLabel *image, QLabel *caption);
    // The two pictures of the image list, drawn for the image's size.
    static QPixmap Picture4(const QSize &size);
    static QPixmap Picture5(const QSize &size);
    bool IsHot() const { return m_hot; }
    QLabel *Image() const { return m_image; }
    QLabel *Caption() const { return m_caption; }
    // Picture 4 again (the mouse moved over the dialog itself).
    void Restore();

Q_SIGNALS:
    void Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setHot(bool hot);

    QLabel *m_image;
    QLabel *m_caption;
    bool m_hot = false;
};

// A caption label, left-aligned and centred vertically; geometry in twips.
QLabel *AddCaption(QWidget *dialog, const QString &text, int leftTwips, int topTwips, int widthTwips);

// A read-only value shown in a sunken white panel; geometry in twips.
QLabel *AddValueLabel(QWidget *dialog, const QString &name, int leftTwips, int topTwips, int widthTwips,
                      int heightTwips = 315);

// An image button of a dialog: the image named imageName under its caption
// label, both at the same place (twips); the caption is bold.
ImageButton *AddImageButton(QWidget *dialog, const QString &imageName, const QString &captionName,
                            const QString &caption, int leftTwips, int topTwips);

// The frame of a borderless charge dialog (named already): modal, fixed
// size, a thin border, the title band with its caption and the exit image
// at its right, which is returned.
QLabel *SetUpBorderless(QDialog *dialog, const QString &caption, int widthTwips, int heightTwips);

// The dark title band across the top of a borderless charge dialog, with
// its caption at the left; geometry in twips.
QLabel *AddTitleBand(QWidget *dialog, const QString &caption, int widthTwips, int heightTwips);

// The exit image at the right of a title band (tool tip "Exit").
QLabel *AddExitImage(QWidget *band, int leftTwips, int topTwips);

// Moves the focus from the control to the next one that Tab would reach.
void FocusNext(QWidget *from);

// A left click on the widget (a label or an image) runs fn.
void OnClick(QWidget *widget, std::function<void()> fn);

} // namespace charges
