#pragma once
// The read-only rich-text box of the result pages. Its contents come from
// another department's stored text and are read only through RtfReader, so
// the box shows text and basic formatting and loads nothing: no image, link,
// object or file.

#include <QTextEdit>

namespace ui {

class RichTextBox : public QTextEdit {
    Q_OBJECT
public:
    explicit RichTextBox(QWidget *parent = nullptr);

    // RTF ("{\rtf..."), or a plain text shown as it stands; "" blanks the box.
    void setTextRTF(const QString &text);
    QString TextRTF() const { return m_rtf; }
    // What the box shows, as plain text.
    QString Text() const;

protected:
    QVariant loadResource(int type, const QUrl &name) override;
    void insertFromMimeData(const QMimeData *source) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;

private:
    QString m_rtf;
};

} // namespace ui
