#pragma once
// The process button of a quotations window ("Vorgang"): it shows the
// processes the document belongs to. Without a document (Belegnummer empty)
// or without the global data module, and after a problem, it reads
// "Vorgang" and is disabled; a problem answers Fehler with Meldung.
#include <QString>

#include "core/data/ergebnis.h"

class QPushButton;

TErgebnis<> _Vorgang_Knopf_Zeigen(QPushButton* Knopf, const QString& Belegart, const QString& Belegnummer,
                                  const QString& Meldung);
