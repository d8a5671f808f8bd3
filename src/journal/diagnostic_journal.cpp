/*
 * Defines the journal's logging category, whose QtInfoMsg threshold leaves debug messages off by
 * default.
 */
#include "journal/diagnostic_journal.h"

Q_LOGGING_CATEGORY(CategorieJournal, "velmora.journal", QtInfoMsg)
