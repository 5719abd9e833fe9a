#pragma once
// The splash window shown once after start-up: a picture without title bar,
// centred on the screen; it closes itself after one second.

#include <QDialog>

class QTimer;

namespace mainwindow {

class frmSplash : public QDialog {
    Q_OBJECT
public:
    explicit frmSplash(QWidget *parent = nullptr);
    QTimer *Timer1 = nullptr;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QPixmap m_picture;
};

} // namespace mainwindow
