#pragma once
// The small modal dialogs of the bill of materials:
//
//  TFStueckli_NeuTeil ("Neues Stücklistenteil erzeugen"): number, change
//    index, template, type, quantity and lead days of a new part. It hands
//    back nothing until "Übernehmen" checks type, number, quantity and lead
//    days and hands back its choice (_Auswahl_Geben: number, index as Name,
//    template as Zusatz), the type letter in Auswahl_Typ, and the values
//    Menge and Vorlauftage; typed in Teil().
//
//  TFStueckliste_ArtikelBearbeiten ("Stücklistenposition bearbeiten"): one
//    position of the structure; "Speichern" checks the fields and changes
//    the position through TStuecklisteBearbeitung, whose part check runs for
//    every typed part number. Gespeichert tells the caller.
#include <QString>
#include <optional>

#include "articles/fertigung/stuecklistebearbeitung.h"
#include "platform/vcl/form.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFStueckli_NeuTeil : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFStueckli_NeuTeil")
    Q_CLASSINFO("Uebergabe", "Auswahl_Nummer Auswahl_Name Auswahl_Zusatz")
    Q_PROPERTY(QString Modus MEMBER Modus)
    Q_PROPERTY(QString Auswahl_Typ MEMBER Auswahl_Typ)
    Q_PROPERTY(double Menge MEMBER Menge)
    Q_PROPERTY(int Vorlauftage MEMBER Vorlauftage)
public:
    explicit TFStueckli_NeuTeil(QWidget* owner = nullptr);

    Q_INVOKABLE void SetArtikelBez(const QString& Text);
    Q_INVOKABLE QString GetArtikelBez() const;
    // checks the fields; on success fills the hand-over and closes
    void AdvGlowBtn_UebernehmenClick();
    // the new part as "Übernehmen" took it (the bill of materials reads it
    // typed); none after "Abbrechen"
    const std::optional<TStuecklisteBearbeitung::TNeuesTeil>& Teil() const { return m_teil; }

    QString Modus;
    QString Auswahl_Typ;
    double Menge = 1;
    int Vorlauftage = 0;

    QLineEdit* edArtikelNr;
    QLineEdit* edIndex;
    QLineEdit* edVorlageArtikel;
    QPushButton* AdvGlowBtn_Liste;
    QComboBox* dbc_ArtikelTyp;
    QLabel* mem_ArtikelBez;
    QLineEdit* edt_Vorlauftage;
    QLineEdit* edt_Menge;
    QPushButton* AdvGlowBtn_Uebernehmen;
    QPushButton* AdvGlowBtn_Abbruch;

private:
    std::optional<TStuecklisteBearbeitung::TNeuesTeil> m_teil;
};

class TFStueckliste_ArtikelBearbeiten : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFStueckliste_ArtikelBearbeiten")
public:
    explicit TFStueckliste_ArtikelBearbeiten(QWidget* owner = nullptr);

    // a negative lead days, quantity or position leaves that field empty
    void _Vorbelegen(const QString& OberteilNr, int Nummer, int Vorlauftage, double Menge, int Position,
                     const QString& TeilNr);
    void btn_SpeichernClick();
    void btn_ArtikellisteClick();
    bool Gespeichert = false;

    QLineEdit* edt_TeileNr;
    QLabel* lbl_Teilebezeichnung;
    QLineEdit* edt_Position;
    QLineEdit* edt_Menge;
    QLineEdit* edt_Vorlauftage;
    QPushButton* btn_Artikelliste;
    QPushButton* btn_Speichern;
    QPushButton* btn_Abbrechen;

private:
    void bezeichnungZeigen();
    QString m_oberteil;
    int m_nummer = 0;
};
