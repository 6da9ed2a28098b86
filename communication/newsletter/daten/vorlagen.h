#pragma once
// The template texts (EMAIL_VORLAGEN, rich text) and template folders
// (EMAIL_VORLAGEORDNER) the e-mail assistant offers, by number; each
// routine a step of its own.
#include <QList>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

enum class TVorlagenArt { Texte, Ordner };

struct TVorlage {
    int Nummer = 0;
    QString Wert;  // VORLAGETEXT or ORDNERPFAD
};

TErgebnis<QList<TVorlage>> _Vorlagen_Lesen(mv::db::Transaction* Ta, TVorlagenArt Art);
// a new row with the value; its number
TErgebnis<int> _Vorlage_Neu(mv::db::Transaction* Ta, TVorlagenArt Art, const QString& Wert);
TErgebnis<> _Vorlage_Speichern(mv::db::Transaction* Ta, TVorlagenArt Art, const TVorlage& Vorlage);
TErgebnis<> _Vorlage_Loeschen(mv::db::Transaction* Ta, TVorlagenArt Art, int Nummer);
