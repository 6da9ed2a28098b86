#pragma once
// TEreignisDefinition: the maintenance of the event definitions, the
// reactions and parameters of each and the conditions of each reaction, as
// the definition window edits them. Rules: only the administrator makes or
// deletes a definition; a task reaction needs its recipient, a notice its
// text, a task that is to be made only once a parameter id; the reaction
// list shows the recipient or text of each (IDTEXT); the conditions switch
// their reaction's check on and, when the last goes, off. A definition's
// reactions, parameters and conditions go with it (database cascade).
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TEreigDefZeile {
    int Nummer = 0;  // 0: not saved yet
    QString Modul;
    QString EreignisBez;
    QString EreignisInfo;
    QString Typ;
    bool Aktiv = true;
};

struct TEreigReaktion {
    int Nummer = 0;  // 0: not saved yet
    int EreignisNr = 0;
    bool Aktiv = true;
    QString Typ;  // "Aufgabe", "OutlAufg", "eMail", "Hinweis", "Protokoll"
    QString AufgEmpfaenger;
    QString AufgTerminText;
    int AufgTageTermin = 0;
    int AufgAufgabeKz = 0;
    int AufgBetreffKz = 0;
    QString AufgBetreffText;
    QString AufgAufgabeText;
    QString AufgArt;
    bool AufgKeineDuplikate = false;
    QString AufgParamId;
    QString ProtokollText;
    QString HinweisText;
    QString EmailEmpfaenger;
    QString EmailBetreff;
    QString EmailText;
    QStringList EmailAnhang;
    bool Fragen = false;
    bool EmailHinweisZeigen = false;
    bool BedingungCheck = false;
    QString BedingungAndOr = QStringLiteral("UND");
    QString IdText;
};

struct TEreigParamZeile {
    int Nummer = 0;  // 0: not saved yet
    int EreignisNr = 0;
    QString FeldBez;
    QString FeldTyp;
    QString Feld;
    QString Herkunft;
    bool FuerEmpfaenger = false;
    bool FuerTermin = false;
};

struct TEreigBedingungZeile {
    int Nummer = 0;  // 0: not saved yet
    int ReaktionNr = 0;
    QString Bedingung;
};

class TEreignisDefinition : public QObject {
    Q_OBJECT
public:
    explicit TEreignisDefinition(QObject* owner = nullptr);

    // the definitions of a module (all when empty), by module and name
    QList<TEreigDefZeile> definitionen(const QString& Modul) const;
    // a new row: TYP "Interbase", active, the module or "BASIS"
    static TEreigDefZeile neueDefinition(const QString& Modul);
    // saves (a new row gets its number, administrator only)
    TErgebnis<int> definitionSpeichern(TEreigDefZeile& Zeile, bool Admin);
    TErgebnis<> definitionLoeschen(int Nummer, bool Admin);

    QList<TEreigReaktion> reaktionen(int EreignisNr) const;
    // a new reaction of the kind with its defaults
    static TEreigReaktion neueReaktion(int EreignisNr, const QString& Typ);
    // the summary shown in the reaction list
    static QString idText(const TEreigReaktion& R);
    // the attachments of an e-mail reaction are files sent out with every
    // firing: only the administrator changes them
    TErgebnis<int> reaktionSpeichern(TEreigReaktion& R, bool Admin);
    TErgebnis<> reaktionLoeschen(int Nummer);

    QList<TEreigParamZeile> parameter(int EreignisNr) const;
    TErgebnis<int> parameterSpeichern(TEreigParamZeile& P);
    TErgebnis<> parameterLoeschen(int Nummer);

    QList<TEreigBedingungZeile> bedingungen(int ReaktionNr) const;
    // saving turns the reaction's check on, deleting the last turns it off
    TErgebnis<int> bedingungSpeichern(TEreigBedingungZeile& B);
    TErgebnis<> bedingungLoeschen(int Nummer);
    // how the reaction's conditions combine ("UND", "ODER")
    TErgebnis<> verknuepfungSpeichern(int ReaktionNr, const QString& AndOr);

    // the label put into the text before the character at Position
    // (counted from 0; beyond the end: appended)
    static QString einfuegen(const QString& Text, int Position, const QString& Label);

private:
    int nummer();
    mv::db::Transaction* ta_Def = nullptr;
};
