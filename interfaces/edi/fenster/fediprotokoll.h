#pragma once
// The transfer logs of the EDI service: TFEDI_IN_Transferprotokoll
// "EDI-Transferprotokoll (Eingang)" over EDI_TRANSFER_IN and
// TFEDI_OUT_Transferprotokoll "EDI-Transferprotokoll (Ausgang)" over
// EDI_TRANSFER_OUT. Filtered by status, coloured by status; "EDI-Daten
// anzeigen" (or a double click) opens the stored texts in the EDI viewer.
// Nothing is written.
#include "core/forms/listenfenster.h"

class QPushButton;
class TEDI_Statusfilter;

class TFEDI_Transferprotokoll : public TFListenfenster {
    Q_OBJECT
public:
    // what tells the twins apart
    struct TArt {
        const char* Klasse;
        const char* Titel;
        const char* Text;
        const char* Tabelle;
        const char* Alias;
        const char* Datumsspalte;
        const char* Datumstitel;
        const char* Sortierung;
        const char* StatusTyp;
        QList<int> Vorgewaehlt;
        int Rot;          // below it: red
        QList<int> Fett;  // red and bold
        int Gruen;
        int Seite;        // the viewer's page
        const char* Richtung;  // "Eingang" / "Ausgang"
    };

    TFEDI_Transferprotokoll(QWidget* owner, const TArt& Art);

    TEDI_Statusfilter* LV_Filter_Stati;
    QPushButton* btn_EDI_Daten_Anzeigen;

    // "EDI-Daten anzeigen": the texts of the highlighted record in the viewer
    void _Get_EDI_Daten();
    // the log as a picker: "Übernehmen" hands the highlighted transfer back
    void _Als_Auswahl();

protected:
    bool Abfrage_Bilden(QString& Sql, QVariantMap& Werte) override;
    void Bedingungen(QStringList& Sql, QVariantMap& Werte) override;
    void FormCreate() override;

private:
    const TArt& m_art;
};

class TFEDI_IN_Transferprotokoll : public TFEDI_Transferprotokoll {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_IN_Transferprotokoll")
public:
    explicit TFEDI_IN_Transferprotokoll(QWidget* owner = nullptr);
};

class TFEDI_OUT_Transferprotokoll : public TFEDI_Transferprotokoll {
    Q_OBJECT
    Q_CLASSINFO("VclClass", "TFEDI_OUT_Transferprotokoll")
public:
    explicit TFEDI_OUT_Transferprotokoll(QWidget* owner = nullptr);
};
