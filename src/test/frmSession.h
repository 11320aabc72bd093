#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class usrList;

// The test window. It asks the words of refLang from Index 0 to the end, judges each answer
// against refTrans and keeps the score in Points. Which step the test is in is the caption of
// cmdOK: "&Ok" waits for an answer, "&Continue" follows a verdict, "&Done" ends the test. It never
// owns or copies the lists; the main window keeps them alive and the same size.
class frmSession : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    explicit frmSession(QWidget *parent = nullptr);

    // The test window of the running test; a new one, owned by the main window and destroyed
    // when it closes, once the last one was closed.
    [[nodiscard]] static frmSession *Instance();

    usrList *refLang = nullptr;
    usrList *refTrans = nullptr;
    qint32 Index = 0;
    qint32 Points = 0;

    // Score line and answer button; the question too when bUpdateDescription is true.
    void UpdateControls(bool bUpdateDescription);

    [[nodiscard]] QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    QLabel *lblAnswers = nullptr;
    QLabel *lblDescription = nullptr;
    QLineEdit *txtWord = nullptr;
    QPushButton *cmdOK = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void cmdOK_Click();
    void judgeAnswer();
    void nextPair();

    QString m_tag;
};
