// Qt's own texts in the user's language (the message box's OK button, the text boxes' context
// menus), loaded once the window has drawn its first frame, which needs none of them.
#pragma once

#include <QObject>
#include <QTranslator>

class QEvent;
class QWidget;

class QtTranslations : public QObject {
public:
    // Watches the window for its first paint.
    explicit QtTranslations(QWidget* window);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Install();

    QTranslator translator_;
};
