#pragma once
// The pickers of a customer's invoice addresses (TFRechAdLst) and delivery
// addresses (TFKdLadLst), and of all delivery addresses of all customers
// with a filter (TFGlobaleLieferAdressenListe). The first two take the
// customer number as their key (_Formularschluessel) and hand the picked
// address number back as their choice (_Auswahl_Geben); the third hands it
// back in Gewaehlte_Nummer (-1: nothing picked) and its row, typed for the
// caller as TLieferadresseGewaehlt (partners/daten/lieferadresswahl.h).
#include "partners/adresswahl/adressliste.h"

class QComboBox;
class QLineEdit;

class TFRechAdLst : public TAdressListe {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFRechAdLst")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Auswahl_Nummer")
public:
    explicit TFRechAdLst(QWidget* owner = nullptr);
    void Uebernehmen() override;
    void Abbrechen();
    QString KundenNr;

protected:
    void doShow() override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Geladen() override;
};

class TFKdLadLst : public TAdressListe {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFKdLadLst")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel Auswahl_Nummer")
public:
    explicit TFKdLadLst(QWidget* owner = nullptr);
    void _Lieferadressen_Ermitteln();
    void Uebernehmen() override;
    void Abbrechen();
    // positions the list on the first address whose name begins with the
    // character, in any case
    void Springen(const QChar& Zeichen);
    QString KundenNr;

protected:
    void FormCreate() override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void Geladen() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};

class TFGlobaleLieferAdressenListe : public TAdressListe {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFGlobaleLieferAdressenListe")
    Q_PROPERTY(int Gewaehlte_Nummer MEMBER Gewaehlte_Nummer)
public:
    explicit TFGlobaleLieferAdressenListe(QWidget* owner = nullptr);
    void _Lieferadressen_Ermitteln();
    void Uebernehmen() override;
    void Filter_Loeschen();
    int Gewaehlte_Nummer = -1;

    QLineEdit* edt_Kundennummer;
    QLineEdit* edt_Name;
    QLineEdit* edt_Bezeichnung;
    QComboBox* cb_Sortierfolge;  // "Aufwärts", "Abwärts"
    QComboBox* cb_Sortierfeld;   // "Kundennummer", "Name"
    QPushButton* btn_FilterLoeschen;

protected:
    void FormCreate() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Auswahl_Uebergeben() override;
    void Geladen() override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
