#pragma once
// TFFertAufDru ("Drucken Fertigungsauftrag"): prints the papers of the
// chosen positions of one production order through the print dialog, all
// reports of a run under one print id, stamps each printed position with
// its print date at once, and removes the run's print rows by that id.
#include <QHash>
#include <QList>

#include "core/forms/quorform_mv.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QTableWidget;
class TRavePrintDialog;

class TFFertAufDru : public TFQuorForm_MV {
    Q_OBJECT
    Q_CLASSINFO("Uebergabe", "Formular_Schluessel")
    Q_PROPERTY(int AuftragNr MEMBER AuftragNr)
    Q_PROPERTY(int DMS_GruppenNr MEMBER DMS_GruppenNr)
    Q_PROPERTY(QString Dokumentname MEMBER Dokumentname)
    Q_PROPERTY(QString Dokumenttext MEMBER Dokumenttext)
    Q_PROPERTY(QString Parameternamen MEMBER Parameternamen)
    Q_PROPERTY(QString Parameterwerte MEMBER Parameterwerte)
public:
    explicit TFFertAufDru(QWidget* owner = nullptr);
    ~TFFertAufDru() override;

    // the reports offered ("name;tag")
    static QStringList Berichte();

    int AuftragNr = -1;
    int DMS_GruppenNr = 0;
    QString Dokumentname;
    QString Dokumenttext;
    QString Parameternamen;
    QString Parameterwerte;

    // reads the positions of the order (sorted by position or due date)
    void _Starten();
    void Drucken();
    // the LAUFPOS numbers of the chosen rows
    QList<int> Markierte() const;
    void Alle_Auswaehlen(bool Ja);

    QLabel* lbl_Titel;
    QTableWidget* grdLAufpos;
    QRadioButton* rbn_SortierungPos;
    QRadioButton* rbn_SortierungTermin;
    QPushButton* BtAlle;
    QPushButton* BtKeine;
    QPushButton* BtDrucken;
    QPushButton* BtEnde;
    TRavePrintDialog* RavePrintDialog = nullptr;

protected:
    void FormCreate() override;

private:
    void druckdialogEinrichten();
    QList<int> m_nummern;
    // the positions without parts tree (not disposed): number and position
    QHash<int, QString> m_ohneStueckliste;
    QList<int> m_gedruckt;
    int m_druckId = 0;
    bool m_gestartet = false;
};
