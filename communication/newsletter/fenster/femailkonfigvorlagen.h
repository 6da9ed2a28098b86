#pragma once
// The two template editors of the e-mail assistant, built alike: a header,
// the rows by number with one editable value, "Neu", "Speichern",
// "Löschen" (at once, without a question), "Aktualisieren", "Schließen".
//  TFEMailKonfigVorlagetexte ("E-Mail: Vorlagenkonfiguration
//    (Vorlagetexte)"): rich texts; a new one starts as "Neuer Vorlagetext".
//  TFEMailKonfigVorlageordner ("E-Mail: Vorlagenkonfiguration
//    (Vorlageordner)"): folders chosen in the folder dialog; a cancelled
//    dialog adds no row.
#include <QList>

#include "communication/newsletter/daten/vorlagen.h"
#include "core/forms/quorform_mv.h"

class QPushButton;
class QTableWidget;
class QTextEdit;
namespace mv::comp {
class TInfoPanel;
}
namespace mv::db {
class Transaction;
}

class TFEMailKonfigVorlagen : public TFQuorForm_MV {
    Q_OBJECT
public:
    void _Vorlagen_Ermitteln();
    void btn_NeuClick();
    // stores the highlighted row when it was changed
    void btn_SpeichernClick();
    void btn_LoeschenClick();
    void btn_AktualisierenClick();
    // the number of the highlighted row (0: none)
    int Aktuelle_Nummer() const;

    mv::comp::TInfoPanel* ip_Kopf;
    QTableWidget* grd_Vorlagen;
    QPushButton* btn_Neu;
    QPushButton* btn_Speichern;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Schliessen;

protected:
    TFEMailKonfigVorlagen(QWidget* owner, TVorlagenArt Art, const QString& Klasse, const QString& Titel,
                          const QString& Text, const QString& Spalte);
    void doShow() override;
    bool closeQuery() override;
    // the value of a new row; false: no new row
    virtual bool neuerWert(QString& Wert) = 0;
    // the value of the row as shown / stored
    virtual QString anzeige(const QString& Wert) const { return Wert; }
    virtual QString gespeichert(int Zeile) const;

    TVorlagenArt m_art;
    mv::db::Transaction* ta_Vorlagen = nullptr;
    bool m_laden = false;
};

class TFEMailKonfigVorlagetexte : public TFEMailKonfigVorlagen {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEMailKonfigVorlagetexte")
public:
    Q_INVOKABLE explicit TFEMailKonfigVorlagetexte(QWidget* owner = nullptr);

protected:
    bool neuerWert(QString& Wert) override;
    QString anzeige(const QString& Wert) const override;
    QString gespeichert(int Zeile) const override;
};

class TFEMailKonfigVorlageordner : public TFEMailKonfigVorlagen {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEMailKonfigVorlageordner")
public:
    Q_INVOKABLE explicit TFEMailKonfigVorlageordner(QWidget* owner = nullptr);
    // the folder the dialog starts in (the program folder at first)
    QString Startordner;

protected:
    bool neuerWert(QString& Wert) override;
};
