#pragma once
// The registers of the archive window's filing page (main database:
// DMS_CONF_GT_REGISTER): per group kind the named tabs that give a filed
// file its document class and function, and for articles whether a drawing
// is printed with the production order and registered at the article. The
// register dialog reads and saves one register; the service shows nothing.
#include <QObject>
#include <QString>

#include "core/data/ergebnis.h"

namespace mv::db {
class Transaction;
}

struct TDMSRegister {
    int NUMMER = -1;
    int REIHENFOLGE = 0;
    int DMS_GRUPPEN_TYP_NR = -1;
    int NUMMER_DOK_TYP = 1;
    QString REGISTER_BEZ, INFO;
    // "", "WPZ", "AF_ARTIKELNUMMER_AI", "AF_ARTIKELNUMMER_MAI"
    QString FUNKTION_NAME;
    // REGISTER_TYP 1: a system register, never deleted; 0: the user's
    int REGISTER_TYP = 0;
    bool ZEICHNUNG_ARTIKELSTAMM_REGISTER = false;
    bool DRUCKEN_FA = false;
    int NUMMER_REPORTOBJEKT = 0;

    bool System() const { return REGISTER_TYP == 1; }
};

class TDMSRegisterDienst : public QObject {
    Q_OBJECT
public:
    explicit TDMSRegisterDienst(QObject* owner = nullptr);

    // the register of that number (refused when there is none)
    TErgebnis<TDMSRegister> _Register_Lesen(int Nummer);
    // a new user register of the kind with the class: its number drawn
    // (SP_GEN_DMS_CONF_GT_REGISTER_ID), order 0, no function, nothing printed
    TErgebnis<TDMSRegister> _Register_Neu(int GruppenTyp, int Klasse);
    // inserts a register not stored yet, else updates it; a blank name is refused
    TErgebnis<> _Register_Speichern(const TDMSRegister& Register);
    // marks a user register deleted; a system register is refused
    TErgebnis<> _Register_Loeschen(int Nummer);

private:
    mv::db::Transaction* m_trans;
};
