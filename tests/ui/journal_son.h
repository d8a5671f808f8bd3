#pragma once
// While it exists: the velmora.son category's lines are collected instead of printed, and the
// category is switched on as QT_LOGGING_RULES would unless left at its default.

#include <QLoggingCategory>
#include <QString>
#include <vector>

class TJournalSon {
 public:
  explicit TJournalSon(bool allume = true) {
    Capture() = &Lignes;
    precedent_ = qInstallMessageHandler(&Capturer);
    if (allume) QLoggingCategory::setFilterRules(u"velmora.son.debug=true"_qs);
  }
  ~TJournalSon() {
    QLoggingCategory::setFilterRules({});
    qInstallMessageHandler(precedent_);
    Capture() = nullptr;
  }
  TJournalSon(const TJournalSon&) = delete;
  TJournalSon& operator=(const TJournalSon&) = delete;

  // Lines of velmora.son only, whatever their level.
  std::vector<QString> Lignes;

 private:
  static std::vector<QString>*& Capture() {
    static std::vector<QString>* capture = nullptr;
    return capture;
  }
  static void Capturer(QtMsgType, const QMessageLogContext& contexte, const QString& texte) {
    if (Capture() == nullptr) return;
    if (contexte.category != nullptr && QLatin1StringView(contexte.category) == "velmora.son") {
      Capture()->push_back(texte);
    }
  }

  QtMessageHandler precedent_;
};
