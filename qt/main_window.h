// The calculator's only window: prompt, entry box, Calculate, report box and Exit.
#pragma once

#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class Form1 : public QWidget {
    Q_OBJECT

public:
    explicit Form1(QWidget* parent = nullptr);

private:
    void BtnJSClick();
    void BtnQuitClick();
    void FollowDesignTabOrder();

    QLineEdit* Text1 = nullptr;
    QPushButton* BtnJS = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* BtnQuit = nullptr;
};
