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
    // The application's name, also the title of its message boxes.
    static constexpr char ApplicationName[] = "Tavrin";
    static constexpr char Caption[] = "Ruvo阶梯电价电费计算器";
    static constexpr char Label1Caption[] = "请输入用电度数：";
    static constexpr char BtnJSCaption[] = "计 算";
    static constexpr char BtnQuitCaption[] = "退  出";
    // The desktop entry's name, without .desktop, and the icon's name in the icon theme.
    static constexpr char DesktopFileName[] = "io.github.tavrin.Tavrin";

    explicit Form1(QWidget* parent = nullptr);

private:
    void BtnJSClick();
    void BtnQuitClick();

    QLineEdit* Text1 = nullptr;
    QPushButton* BtnJS = nullptr;
    QLabel* Label1 = nullptr;
    QPlainTextEdit* Text2 = nullptr;
    QPushButton* BtnQuit = nullptr;
};
