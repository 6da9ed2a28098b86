#pragma once
// TFPosteingangLesebestaetigung: the fetched read receipts beside the
// dispatch orders, each list with its filters; "Abruf starten" fetches the
// receipt mailbox, "Versandauftrag zuordnen" assigns the current receipt to
// the current order, "Weiterleiten" forwards it to the receipt account's
// forwarding address, "An alternativen Empfänger weiterleiten" to the
// address typed into TFPosteingangLesebestaet_Weiterleitung.
#include <QString>

#include "core/forms/quorform_mv.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class T_dataPosteingang;
namespace mv::db {
class Transaction;
}
namespace mv::comp {
class TInfoPanel;
}

class TFPosteingangLesebestaet_Weiterleitung : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPosteingangLesebestaet_Weiterleitung")
    Q_PROPERTY(QString Adresse MEMBER Adresse)
    Q_PROPERTY(bool Abgebrochen MEMBER Abgebrochen)
public:
    Q_INVOKABLE explicit TFPosteingangLesebestaet_Weiterleitung(QWidget* owner = nullptr);
    QString Adresse;
    bool Abgebrochen = true;
    void btn_WeiterleitenClick();
    void btn_AbbrechenClick();
    mv::comp::TInfoPanel* ip_Kopf;
    QLineEdit* ed_Adresse;
    QPushButton* btn_Weiterleiten;
    QPushButton* btn_Abbrechen;

protected:
    void doShow() override;
};

class TFPosteingangLesebestaetigung : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFPosteingangLesebestaetigung")
public:
    Q_INVOKABLE explicit TFPosteingangLesebestaetigung(QWidget* owner = nullptr);
    ~TFPosteingangLesebestaetigung() override;

    static QString Statustext(int Status);

    void _Lesebestaetigungen_Ermitteln();
    void _Versandauftraege_Ermitteln();
    bool _Weiterleitungsadresse_Lesen();
    void _Versandauftrag_Zuordnen(int Versandauftrag);
    void _EMail_Weiterleiten(bool Alternativ);
    void btn_AbrufStartenClick();
    void btn_ZuordnenClick();

    // the number of the current receipt and order (0 when none)
    int Aktuelle_Lesebestaetigung() const;
    int Aktueller_Versandauftrag() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QComboBox* cbx_StatusLesebest;
    QComboBox* cbx_Angefordert;
    QComboBox* cbx_Erhalten;
    QTableWidget* grd_Lesebestaetigungen;
    QTableWidget* grd_Versandauftraege;
    QLabel* lbl_Weiterleitungsadresse;
    QPushButton* btn_AbrufStarten;
    QPushButton* btn_Weiterleiten;
    QPushButton* btn_WeiterleitenAlternativ;
    QPushButton* btn_Zuordnen;
    QPushButton* btn_AllesAktualisieren;
    QPushButton* btn_Schliessen;

protected:
    void doShow() override;

private:
    T_dataPosteingang* m_ein = nullptr;
    QString m_weiterleitung;
    mv::db::Transaction* m_ta = nullptr;
};
