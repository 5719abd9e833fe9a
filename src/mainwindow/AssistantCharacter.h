#pragma once
// An assistant character of the main window ("merlin", "genie"): a small
// frameless window with the character's picture and a speech balloon. The
// main window shows, hides and stops it, plays its "announce" animation and
// lets it speak; a double-click on it reaches the main window.

#include <QStringList>
#include <QWidget>

class QLabel;
class QTimer;

namespace mainwindow {

class AssistantCharacter : public QWidget {
    Q_OBJECT
public:
    // Loads the character of that name ("merlin" or "genie").
    explicit AssistantCharacter(const QString &characterName, QWidget *parent = nullptr);

    QString CharacterName() const { return m_name; }

    void Show();
    void Hide();
    // Ends the animation and the speech, emptying the balloon.
    void Stop();
    void Play(const QString &animation);
    // Adds a text to the balloon; texts spoken in a row follow each other.
    void Speak(const QString &text);
    void SetLanguageID(int languageId) { m_languageId = languageId; }
    int LanguageID() const { return m_languageId; }

    // What the character said since the last Stop, and all it ever said.
    QString BalloonText() const;
    const QStringList &SpokenTexts() const { return m_spoken; }
    QString LastAnimation() const { return m_animation; }
    bool IsAnimating() const;

Q_SIGNALS:
    void DblClick(const QString &characterName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void placeOnScreen();

    QString m_name;
    QLabel *m_balloon = nullptr;
    QTimer *m_animationTimer = nullptr;
    QString m_animation;
    QStringList m_spoken;
    bool m_announcing = false;
    int m_languageId = 1033;
    int m_frame = 0;
    QPoint m_dragStart;
};

} // namespace mainwindow
