#pragma once
// A modal dialog left up by a test (an error box, a file dialog its answer missed) runs an event
// loop of its own, from which no wait of the test returns: after a bound, the guard fails the test
// with what the dialog said and closes it, so that the test goes on to its end.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <chrono>

class TGardeModale {
 public:
  explicit TGardeModale(std::chrono::seconds delai = std::chrono::seconds(30)) : delai_(delai) {
    minuterie_.setInterval(250);
    QObject::connect(&minuterie_, &QTimer::timeout, [this] { Verifier(); });
    minuterie_.start();
  }

 private:
  void Verifier() {
    QWidget* modale = QApplication::activeModalWidget();
    if (modale != vue_) {
      vue_ = modale;
      depuis_ = std::chrono::steady_clock::now();
      return;
    }
    if (modale == nullptr || std::chrono::steady_clock::now() - depuis_ < delai_) return;
    const auto* message = qobject_cast<QMessageBox*>(modale);
    ADD_FAILURE() << "a modal " << modale->metaObject()->className() << " \""
                  << modale->windowTitle().toStdString() << "\" stayed up " << delai_.count()
                  << " s" << (message != nullptr ? ": " + message->text().toStdString() : "");
    if (auto* dialogue = qobject_cast<QDialog*>(modale))
      dialogue->reject();
    else
      modale->close();
    vue_ = nullptr;
  }

  std::chrono::seconds delai_;
  QTimer minuterie_;
  QPointer<QWidget> vue_;
  std::chrono::steady_clock::time_point depuis_;
};
