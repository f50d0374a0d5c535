// The calculator's only window: prompt, entry box, Calculate, report box and Exit.
#pragma once

#include <QWidget>

#include <string_view>

#include "calc/calculation.h"

namespace form1_design {
struct ControlDesign;
}

class Form1 : public QWidget {
    Q_OBJECT

public:
    // Calculate runs the core's calculation on the entry, through the core's one entry for front
    // ends; a test may put in another calculation.
    explicit Form1(calc::Calculation calculation = calc::CalculateOutcome,
                   QWidget* parent = nullptr);

private:
    void CreateControls();
    // The control the design names: each carries its design name as its object name.
    QWidget* ControlNamed(std::string_view name) const;
    template <typename Widget>
    Widget* Control(const form1_design::ControlDesign& design) const;
    void FollowDesignRules();
    void FollowDesignTabOrder();

    void BtnJSClick();
    void BtnQuitClick();

    calc::Calculation calculation_ = calc::CalculateOutcome;
};
