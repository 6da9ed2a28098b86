#pragma once
// The small modal dialogs of the pre-calculation:
//
//  TFArtikelNeu ("Neuer Artikel: Artikelnummer"): confirms or changes the
//    number of a new article. Pruefmodus 0 refuses a number of the article
//    master, 1 a number of the pre-calculation, 2 (the default) checks no
//    existence; every mode refuses an apostrophe. The confirmed number is
//    NeueArtikelNr (and the row {"ARTIKELNR": …} of Auswahl_Zeilen for a
//    caller through the register) and the result mrOk; Abgebrochen
//    stays true otherwise. Created through the register, it takes a
//    proposed number and a mode through _Setze_ArtikelNr and
//    _Setze_Pruefmodus (or as the two parts of its key, formuebergabe.h).
//
//  TFVkArtikel_In_Stamm: which data of a VK article go into the article
//    master ("Kopfdaten", "Stückliste", "Arbeitsplan"), handed back as
//    Gewaehlt(); the red notice
//    when the article exists there already.
//
//  TFVkArtikel_Uebernahme_Artikelstamm: the list of articles taken over.
//
//  TFVKArtikel_KundeInAngPreisLst: how a customer newly set on a VK article
//    goes into its quotation prices (Auswahl 0, 1 or 2).
#include <QString>
#include <QVariantList>
#include <optional>

#include "core/data/ergebnis.h"
#include "core/forms/auswahl.h"
#include "platform/vcl/form.h"
#include "quotations/vkartikel/vkregeln.h"

struct TVkArtikelErzeugt;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFArtikelNeu : public mv::vcl::Form, public IAuswahlFenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFArtikelNeu")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Formular_Schluessel_2 Auswahl_Nummer")
public:
    explicit TFArtikelNeu(QWidget* owner = nullptr);

    Q_INVOKABLE void _Setze_ArtikelNr(const QString& Nummer);
    // the check of the number (0, 1 or 2 as Pruefmodus; other values are ignored)
    Q_INVOKABLE void _Setze_Pruefmodus(int Modus);
    // the confirmed number as one row (ARTIKELNR); none while not confirmed
    QVariantList Auswahl_Zeilen() const override;
    void btn_UebernehmenClick();
    void btn_AbbrechenClick();

    int Pruefmodus = 2;
    QString NeueArtikelNr;
    bool Abgebrochen = true;

    QLineEdit* edt_NeuArtikelNr;
    QPushButton* btn_Uebernehmen;
    QPushButton* btn_Abbrechen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

class TFVkArtikel_In_Stamm : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVkArtikel_In_Stamm")
public:
    explicit TFVkArtikel_In_Stamm(QWidget* owner = nullptr);

    void btUebernehmenClick();
    void btAbbrechenClick();
    // what "Übernehmen" took; none when cancelled or nothing was ticked
    std::optional<vkartikel::Uebernahme> Gewaehlt() const;

    bool Kopfdaten = false;
    bool Arbeitsplan = false;
    bool Stueckliste = false;
    bool Abgebrochen = true;
    bool ArtikelExistiert = false;

    QCheckBox* cbKopfdaten;
    QCheckBox* cbStueckliste;
    QCheckBox* cbArbeitsplan;
    QLabel* lbArtikel_in_Stammdaten;
    QPushButton* btUebernehmen;
    QPushButton* btAbbrechen;

protected:
    void showEvent(QShowEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

class TFVkArtikel_Uebernahme_Artikelstamm : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVkArtikel_Uebernahme_Artikelstamm")
public:
    explicit TFVkArtikel_Uebernahme_Artikelstamm(QWidget* owner = nullptr);
    Q_INVOKABLE void _Liste_Setzen(const QString& Text);
    QString Liste() const { return m_liste; }

    QPlainTextEdit* mem_ArtikelListe;
    QPushButton* btn_OK;

private:
    QString m_liste;
};

class TFVKArtikel_KundeInAngPreisLst : public mv::vcl::Form {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFVKArtikel_KundeInAngPreisLst")
public:
    explicit TFVKArtikel_KundeInAngPreisLst(QWidget* owner = nullptr);

    int Auswahl = 2;

    QRadioButton* rbn_Alle;
    QRadioButton* rbn_AlleOhneKunde;
    QRadioButton* rbn_Manuell;
    QPushButton* btn_Uebernehmen;

protected:
    void keyPressEvent(QKeyEvent* e) override;
};

// A new VK article's answer (T_dataVorkalk::_VkArtikel_Erzeugen): an error
// shown, and each default cost line that failed; true when the article was
// made.
bool _VkArtikel_Erzeugt(const TErgebnis<TVkArtikelErzeugt>& Ergebnis);
