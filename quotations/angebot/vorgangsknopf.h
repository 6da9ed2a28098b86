#pragma once
// The process button of a quotations window ("Vorgang"): it shows the
// processes the document belongs to. Without a document (Belegnummer empty)
// or without the global data module, and after a problem, it reads
// "Vorgang" and is disabled; a problem is reported under Routine with
// Meldung.
#include <QString>

class QPushButton;

void _Vorgang_Knopf_Zeigen(QPushButton* Knopf, const QString& Belegart, const QString& Belegnummer, const QString& Routine,
                           const QString& Meldung);
