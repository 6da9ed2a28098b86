#pragma once
// The EDI partners and their message types without a window: a customer
// made a partner (EDI_PARTNER_I), its master data written (EDI_PARTNER_U),
// the partner removed (EDI_PARTNER_D), the message types with their
// assignment and mode, the assignments saved (EDI_PARTNER_VERIFY_IU) and a
// mode set. Every writing routine needs the administrator mode; the answers
// say what happened and no dialog is opened.
#include <QList>
#include <QString>
#include <memory>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

// one message type as the partner list shows it
struct TEDI_Vorgang {
    int TypNummer = 0;     // EDI_TYP.NUMMER
    int TypNr = 0;
    QString TypText;
    int VerifyNummer = 0;  // the assignment (0: the type is not assigned)
    QString Betriebsart;   // "P" productive, "T" test
    bool Zugeordnet = false;
};

// the partner's master data as EDI_PARTNER_U writes it
struct TEDI_Partnerdaten {
    int Nummer = 0;
    QString FtpName, EdiName;
    QString Composit, Datenelement, Dezimal, Release, Segmentende;
    QString Format, VdaKundenNr, VdaWerkKundenNr, VdaDatenEmpfaenger, VdaDatenSender, VdaFrachtfuehrer;
    int TransportmittelId = 0, VersandartId = 0, LkwArtId = 0;
};

class TEDI_Partner_Dienst {
public:
    // the transaction of its steps (nullptr: one of its own)
    explicit TEDI_Partner_Dienst(mv::db::Transaction* t = nullptr);
    ~TEDI_Partner_Dienst();

    // the proposal for a new partner's FTP name from the search name: upper
    // case, 20 characters, what files do not take ("A-Z", "0-9", "_", "-")
    // as "_"; the EDI name: upper case, 35 characters
    static QString FtpName_Vorschlag(const QString& Suchname);
    static QString EdiName_Vorschlag(const QString& Suchname);

    // a customer as partner; the new partner's number
    TErgebnis<int> _Partner_Append(int KundenNr, const QString& Suchname, const QString& FtpName,
                                   const QString& EdiName);
    TErgebnis<> _Partner_Update(const TEDI_Partnerdaten& Daten);
    TErgebnis<> _Partner_Delete(int Nummer);

    // the active message types with the partner's assignments, by text
    TErgebnis<QList<TEDI_Vorgang>> _Vorgaenge(int PartnerNr);
    // each type ticked or not, in its own step; the first error stops
    TErgebnis<> _Vorgaenge_Speichern(int PartnerNr, const QList<TEDI_Vorgang>& Vorgaenge);
    // "P" or "T" for an assignment
    TErgebnis<> _Betriebsart_Setzen(int VerifyNummer, const QString& Betriebsart);

private:
    TErgebnis<> adminPruefen() const;
    std::unique_ptr<mv::db::Transaction> m_eigene;
    mv::db::Transaction* m_t;
};
