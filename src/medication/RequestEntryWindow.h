#pragma once
// The frame that every request entry window (pharmacy, central supply) has:
// a modal window (fixed and without control box unless the frame says
// otherwise) that Escape never closes, the instruction banner on its
// grey band, the entry grid with its grid entry editor, the prompt line and
// the three buttons (Save, Delete and Close from left to right; indexes 0
// Save, 1 Close, 2 Delete). The window itself gives the sizes, its editor
// policy, its load and what each button does.
//
// Use: derive, pass the frame to the constructor, create the editor with
// attachEditor(policy) in the derived constructor; Form_Load runs at the
// first showing, after the window was centred (errors are shown there).

#include "ui/FlexGrid.h"
#include "ui/GridEntryEditor.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <Qt>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// Sizes in twips.
struct RequestEntryFrame {
    QString objectName;
    QString caption;
    QString banner;
    int width = 0;
    int height = 0;
    int gridWidth = 0;
    int gridHeight = 0;
    int promptTop = 0;
    int buttonTop = 0;
    int saveLeft = 0;  // Delete and Close follow 1680 twips apart
    Qt::WindowFlags flags = Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                            Qt::WindowTitleHint;
    // A fixed window cannot be resized; otherwise the controls keep their places.
    bool fixedSize = true;
};

class RequestEntryWindow : public QDialog {
    Q_OBJECT
public:
    QFrame *Shape1 = nullptr;
    QLabel *Image1 = nullptr;
    QLabel *Label1 = nullptr;
    ui::FlexGrid *mshflexEntry = nullptr;
    QLineEdit *txtEntry = nullptr;
    QLabel *lblMessage = nullptr;
    // 0 Save, 1 Close, 2 Delete.
    QPushButton *cmdMedOption[3] = {};

    ui::GridEntryEditor *Editor() const { return m_editor; }

    // The buttons: 0 Save, 1 Close, 2 Delete (also F3, through the policy).
    virtual void cmdMedOption_Click(int index) = 0;

protected:
    RequestEntryWindow(const RequestEntryFrame &frame, QWidget *parent);

    void attachEditor(ui::EntryPolicy policy);
    virtual void Form_Load() = 0;
    // The grid's load: the Save caption by the site's printing of request
    // forms, the grid cleared with its format string, a column for each
    // width and one data row numbered 1; then the settings reloaded and the
    // Amount column's width (its own, or 0 where amounts are hidden; a
    // hidden Amount is still filled and saved), and the STAT heading.
    void startGrid(const QString &format, const QVector<int> &widths, int amountColumn, int statColumn);

    void showEvent(QShowEvent *event) override;
    // Every way out (Close, a save, the title bar's close) ends a STAT
    // bypass approval the window was opened under.
    void done(int result) override;

    ui::GridEntryEditor *m_editor = nullptr;

private:
    bool m_loaded = false;
    const bool m_underBypass;
};
