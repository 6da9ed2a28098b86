#pragma once
// Settings pages of small tables kept in a grid with "Hinzufügen" and
// "Löschen": stock booking reasons, discount groups, shipping modes, delivery
// terms and accounting accounts.
#include "admin/settings/einstellungsseite.h"

// "Konfiguration - Buchungsgründe" (LAGERBUCHUNGSGRUND): reasons the program
// uses itself (INTERNEVERWENDUNG "J") are never deleted
class TFSystemEinstellungBuchGrund : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungBuchGrund(QWidget* owner = nullptr);
    void Hinzufuegen();
    void Loeschen();
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
};

// "Einstellungen - Rabattgruppen" (RABATTGRUPPEN): the key is typed; a key in
// use is refused with a warning and the row stays in editing
class TFSystemEinstellungRabattgruppen : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungRabattgruppen(QWidget* owner = nullptr);
    void Hinzufuegen();
    void Loeschen();
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
};

// "Konfiguration - Versandarten" (VERSANDARTEN) with the pick of the price
// article from the article list
class TFSystemEinstellungVersandarten : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungVersandarten(QWidget* owner = nullptr);
    void Hinzufuegen();
    void Loeschen();
    void Preisartikel_Waehlen();
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
    QPushButton* btn_Preisartikel;
};

// "Konfiguration - Lieferbedingungen" (LIEFERBED)
class TFSystemEinstellungLieferbedingung : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungLieferbedingung(QWidget* owner = nullptr);
    void Hinzufuegen();
    void Loeschen();
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
};

// "Konfiguration - FiBu-Konten" (KONTEN); a new account is of the type
// "VK-Umsatz"
class TFSystemEinstellungFiBuKonten : public TFEinstellungsseite {
    Q_OBJECT
public:
    explicit TFSystemEinstellungFiBuKonten(QWidget* owner = nullptr);
    // the types an account may have
    static const QStringList& Kontotypen();
    void Hinzufuegen();
    void Loeschen();
    QPushButton* btn_Hinzufuegen;
    QPushButton* btn_Loeschen;
};
