#pragma once

#include "wordlist/ElementStore.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;
class usrList;

// The start-up window: the two word lists side by side, the count box that sizes both, and the
// buttons that start a test and end the program. It owns the lists for the program's life; it is
// only hidden while a test runs, and closing it closes every window of the program.
class frmMain : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ Tag WRITE setTag)

public:
    // The largest number the count box takes: the pair count of the largest list.
    static constexpr qint64 MaxPairCount = qint64(ElementStore::MaxElementCount) + 1;

    explicit frmMain(QWidget *parent = nullptr);

    // The one main window, while it exists.
    [[nodiscard]] static frmMain *Instance();

    [[nodiscard]] QString Tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    QLabel *lblLanguage = nullptr;
    QLabel *lblTranslation = nullptr;
    usrList *lstLanguage = nullptr;
    usrList *lstTranslation = nullptr;
    QLabel *lblWordCount = nullptr;
    QLineEdit *txtWordCount = nullptr;
    QPushButton *cmdStart = nullptr;
    QPushButton *cmdExit = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Form_Load();
    void txtWordCount_Change();
    void cmdStart_Click();

    QString m_tag;
};
