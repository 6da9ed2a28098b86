#pragma once
// TFSpeditionsauftrag ("Speditionsauftrag"): one forwarding-agent order with
// its customer, delivery and agent data and its positions; the last position
// can be deleted, the order marked deleted or unmarked and printed for the
// agent with a pickup date. Orders are made from shipping orders, not here.
// Opened empty, on an order (numbered constructor), or by a caller that
// hands the order number as the window's key. A document window of the kit: the head and the positions are
// the window's own (read through the forwarding-order module), the number
// field, "Liste F8", the button rows and "Ausgabe" are the base's.
//
// TFSpeditionsauftragListe (modal picker) and TFSpeditionsauftragUebersicht
// list the orders with the same filters, passed as bound values.
#include <QDate>
#include <QString>

#include "core/forms/belegfenster.h"
#include "core/forms/listenfenster.h"
#include "shipping/daten/zeilen.h"

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class TRavePrintDialog;
namespace mv::comp {
class TwowDBGrid;
}

class TFSpeditionsauftrag : public TFBelegfenster {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSpeditionsauftrag")
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
public:
    explicit TFSpeditionsauftrag(QWidget* owner = nullptr);
    TFSpeditionsauftrag(QWidget* owner, int Nummer);

    // shows the order in Speditionsauftrag; false when it does not exist (told)
    bool _Get_Speditionsauftrag();
    Q_INVOKABLE bool _Set_Speditionsauftrag_Geloescht(bool Geloescht);
    void btn_AktualisierenClick();
    void btn_ListeClick();
    void btn_LoeschenClick();
    void btn_PositionLoeschenClick();
    void btn_AusgabeClick();

    int Speditionsauftrag = -1;
    int DruckId = -1;

    // the base's number field under the window's name
    QLineEdit* edt_SpeditionsauftragNr;
    QPushButton* btn_Aktualisieren;
    QPushButton* btn_Neu;
    QPushButton* btn_Loeschen;
    QLabel* lbl_Geloescht;
    QLabel* lbl_KundeName;
    QLabel* lbl_LieferungAnrede;
    QLabel* lbl_LieferungName;
    QLabel* lbl_SpeditionName;
    QLabel* lbl_SpeditionPlzOrt;
    QLabel* lbl_ErstelltAm;
    mv::comp::TwowDBGrid* wowgrd_SpedAufPos;
    QPushButton* btn_PositionLoeschen;
    QDateEdit* dtp_Abholdatum;
    TRavePrintDialog* rpd_Speditionsauftrag = nullptr;

protected:
    void FormCreate() override;
    void doShow() override;
    void doDestroy() override;
    bool Kopf_Laden(const QString& Schluessel) override;
    void Positionen_Lesen() override;
    void Ausgabe() override { btn_AusgabeClick(); }

private:
    void aufbauen();
    void geloeschtZeigen(bool Geloescht);
    bool m_gezeigt = false;
};

struct TSpeditionsauftragFilter {
    QString Nummer, KundenNr, KundenName, SpeditionName;
    QDate Von, Bis;
    bool Geloescht = false;
};
lieferschein_intern::TAbfrage speditionsauftraegeAbfrage(const TSpeditionsauftragFilter& f);

// the filters and grid both lists share
// The list of forwarding-agent orders under their filters, with
// "Übernehmen" and "Abbrechen" in the footer (what they do is the
// subclass's); it reads its rows each time it is shown.
class TSpeditionsauftragListeBasis : public TFListenfenster {
    Q_OBJECT
public:
    explicit TSpeditionsauftragListeBasis(QWidget* owner, const QString& klasse, const QString& titel);
    // the orders of the filters; false on an error (reported)
    bool _Get_Speditionsauftraege();
    TSpeditionsauftragFilter filter() const;

    QLineEdit* edt_SpeditionsauftragNr;
    QDateEdit* dtp_DatumSpedAufVon;
    QDateEdit* dtp_DatumSpedAufBis;
    QLineEdit* edt_KundenNr;
    QLineEdit* edt_KundenName;
    QLineEdit* edt_SpeditionName;
    QCheckBox* chbx_Geloescht;
    QPushButton* btn_FilterLoeschen;
    // the list's grid under its own name
    mv::comp::TwowDBGrid* wowgrd_Speditionsauftraege;

protected:
    void FormCreate() override;
    void doShow() override;
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Geladen() override;

private:
    bool m_bereit = false;  // the base's first reading waits for the showing
    bool m_geladen = false;
};

class TFSpeditionsauftragListe : public TSpeditionsauftragListeBasis {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSpeditionsauftragListe")
public:
    explicit TFSpeditionsauftragListe(QWidget* owner = nullptr);
    bool Abgebrochen = true;
    int SpeditionsauftragNr = -1;
};

class TFSpeditionsauftragUebersicht : public TSpeditionsauftragListeBasis {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFSpeditionsauftragUebersicht")
public:
    explicit TFSpeditionsauftragUebersicht(QWidget* owner = nullptr);
    // opens the highlighted order in its window
    void _Speditionsauftrag_Oeffnen();
};
