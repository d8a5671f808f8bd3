#pragma once
// The logging category velmora.journal: why the journal stopped keeping answers, in a
// developer's words, silent unless QT_LOGGING_RULES="velmora.journal.debug=true" turns it on.

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(CategorieJournal)
