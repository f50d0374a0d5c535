/*
 * Defers loading Qt's own translations until the watched window's first paint: the filter removes
 * itself on that paint and queues Install, which installs the translator only if a file for the
 * user's locale loads.
 */
#include "qt/qt_translations.h"

#include <QApplication>
#include <QEvent>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QWidget>

QtTranslations::QtTranslations(QWidget* window) {
    window->installEventFilter(this);
}

bool QtTranslations::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Paint) {
        watched->removeEventFilter(this);
        // After this paint has reached the screen.
        QTimer::singleShot(0, this, &QtTranslations::Install);
    }
    return false;
}

void QtTranslations::Install() {
    if (translator_.load(QLocale(), "qtbase", "_",
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&translator_);
    }
}
