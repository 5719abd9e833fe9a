#pragma once
// What the two final description dialogs of the case-rate discharge order
// share: a borderless, centred dialog of the window it serves (so it closes
// with it and never stands in the taskbar), white with a light grey panel
// framed in its colour, the code on a band of that colour, OK and Cancel.
// Every way out but OK sets the window's blnCancelled; OK or Cancel unloads
// it, and the window makes a fresh one at its next use.

#include <QColor>
#include <QDialog>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class frmHBPSCaseRate;

namespace dischargeorders {

class DescriptionDialog : public QDialog {
    Q_OBJECT
public:
    QPushButton *cmdOk = nullptr;
    QPushButton *cmdCancel = nullptr;

    // Every way out but OK: the entry counts as cancelled.
    void reject() override;
    // True once OK or Cancel has closed it.
    bool Unloaded() const { return m_unloaded; }

protected:
    // Sizes in twips; buttonsTop: the top of OK and Cancel.
    DescriptionDialog(frmHBPSCaseRate &owner, const QString &name, const QColor &frame, int width, int height,
                      int buttonsTop);
    // The band's caption ("ICD CODE : ") with the locked code box beside it.
    QLineEdit *addCodeBand(const QString &caption, int codeLeft);
    // A bold label.
    void addCaption(const QString &text, int left, int top, int width, int height, bool bold = true);
    // Letters typed into the box upper-cased, unless the program keeps them as typed.
    static void upperCaseTypedLetters(QPlainTextEdit *box);
    // Accepts: the text is written, the dialog unloads.
    void written();

    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void done(int result) override;

    frmHBPSCaseRate &m_owner;

private:
    QColor m_frame;
    QRect m_band;
    bool m_unloaded = false;
};

} // namespace dischargeorders
