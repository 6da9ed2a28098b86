#pragma once
// The two template editors of the e-mail assistant, built alike: a header,
// the rows by number with one value edited in the list and stored when the
// row is left, "Neu", "Speichern", "Löschen" (at once, without a
// question), "Aktualisieren", "Schließen".
//  TFEMailKonfigVorlagetexte ("E-Mail: Vorlagenkonfiguration
//    (Vorlagetexte)"): rich texts; a new one starts as "Neuer Vorlagetext".
//  TFEMailKonfigVorlageordner ("E-Mail: Vorlagenkonfiguration
//    (Vorlageordner)"): folders chosen in the folder dialog; a cancelled
//    dialog adds no row.
#include <QList>

#include "communication/newsletter/daten/vorlagen.h"
#include "core/forms/listenfenster.h"

class TFEMailKonfigVorlagen : public TFListenfenster {
    Q_OBJECT
public:
    void _Vorlagen_Ermitteln() { Aktualisieren(); }
    void btn_NeuClick() { Neu(); }
    // stores the row in edit (a row is stored when it is left)
    void btn_SpeichernClick() { Speichern(); }
    void btn_LoeschenClick() { Loeschen(); }
    // stores, then reads the rows again
    void btn_AktualisierenClick() { Aktualisieren(); }
    // the number of the highlighted row (0: none)
    int Aktuelle_Nummer() const { return Aktueller_Schluessel().toInt(); }

    mv::comp::TwowDBGrid* const& grd_Vorlagen = grd_Liste;

protected:
    TFEMailKonfigVorlagen(QWidget* owner, TVorlagenArt Art, const QString& Klasse, const QString& Titel,
                          const QString& Text, const QString& Spalte);
    // the value of a new row; false: no new row
    virtual bool neuerWert(QString& Wert) = 0;
    // the value of the row as shown / stored
    virtual QString anzeige(const QString& Wert) const { return Wert; }
    virtual QString gespeichert(const QString& Text) const { return Text; }

    void Zeile_Neu() override;
    TErgebnis<> Zeile_Schreiben(const TZeile& Zeile, TAenderung::Art Art) override;
    void Satz_Loeschen(const QString& Schluessel) override;

    TVorlagenArt m_art;
    mv::db::Transaction* ta_Vorlagen = nullptr;
};

class TFEMailKonfigVorlagetexte : public TFEMailKonfigVorlagen {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEMailKonfigVorlagetexte")
public:
    Q_INVOKABLE explicit TFEMailKonfigVorlagetexte(QWidget* owner = nullptr);

protected:
    bool neuerWert(QString& Wert) override;
    QString anzeige(const QString& Wert) const override;
    QString gespeichert(const QString& Text) const override;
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
