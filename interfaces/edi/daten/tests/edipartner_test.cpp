// The EDI partners and their message types against a real database: the
// administrator mode before every write, the procedures' FTP-name rule,
// the assignments ticked and unticked and their mode.
#include <gtest/gtest.h>

#include <memory>

#include "core/data/testing/stammdatentest.h"
#include "core/diagnostics/testedb.h"
#include "interfaces/edi/daten/edipartner.h"

namespace mv::testing {

// Exercises TEDI_Partner_Dienst against a test database and reads the rows back by SQL, so that
// both the service's answer and what was stored are checked. The fixture puts a lambda reading
// m_admin in place of the administrator query, which lets a test switch the right on and off
// between two calls. SetUp inserts customer 20001, whose number the tests pass when they add
// partners. TearDown takes the parts down in reverse order, the base fixture last.
class EdiPartner : public StammdatenTest {
protected:
    void SetUp() override
    {
        StammdatenTest::SetUp();
        // The lambda reads m_admin at the time of the call, so a later change of the flag takes
        // effect without setting the query again.
        Administratormodus_Abfrage() = [this] { return m_admin; };
        exec(QStringLiteral("insert into KUNDEN (KUNDENNR, SUCHNAME) values ('20001', 'XYZ')"));
        m_dienst = std::make_unique<TEDI_Partner_Dienst>();
    }
    void TearDown() override
    {
        m_dienst.reset();
        // The lambda holds the address of this fixture; left in place it would outlive the object
        // it points to.
        Administratormodus_Abfrage() = nullptr;
        StammdatenTest::TearDown();
    }
    bool m_admin = true;
    std::unique_ptr<TEDI_Partner_Dienst> m_dienst;
};

TEST_F(EdiPartner, ProposalsFromTheSearchNameAreSafeFileNames)
{
    // Blanks at both ends go, the text becomes capitals, and the umlauts, "&" and inner blanks
    // each turn into "_". " & " thus gives three of them, and the result is cut at 20 characters,
    // here just after "GMBH_".
    EXPECT_EQ(TEDI_Partner_Dienst::FtpName_Vorschlag(QStringLiteral(" Müller & Söhne GmbH Werk Nord ")),
              QStringLiteral("M_LLER___S_HNE_GMBH_"));
    // The EDI name keeps umlauts, "&" and blanks; it is trimmed, put in capitals and cut at 35
    // characters, which leaves only the "S" of "Süd".
    EXPECT_EQ(TEDI_Partner_Dienst::EdiName_Vorschlag(QStringLiteral(" Müller & Söhne GmbH Werk Nord und Süd GmbH ")),
              QStringLiteral("MÜLLER & SÖHNE GMBH WERK NORD UND S"));
}

TEST_F(EdiPartner, WritesNeedTheAdministratorAndAUniqueSafeFtpName)
{
    m_admin = false;
    const TErgebnis<int> verweigert = m_dienst->_Partner_Append(20001, QStringLiteral("XYZ"), QStringLiteral("XYZ"),
                                                               QStringLiteral("XYZ"));
    EXPECT_FALSE(verweigert);
    EXPECT_TRUE(verweigert.Meldung().startsWith(QStringLiteral("Diese Funktion kann nur durch den Administrator")));
    // The count shows that the refusal came without a row being written, not just with a message.
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_PARTNER")), 0);

    m_admin = true;
    // Small letters and outer blanks go in on purpose: the row read back below holds XYZ, XYZ and
    // XYZ AG.
    const TErgebnis<int> nr = m_dienst->_Partner_Append(20001, QStringLiteral("xyz"), QStringLiteral(" xyz "),
                                                       QStringLiteral("xyz ag"));
    // Stops the test on failure, because the number is dereferenced from here on.
    ASSERT_TRUE(nr) << nr.Meldung().toStdString();
    EXPECT_EQ(scalar(QStringLiteral("select PARTNER_KZ || '|' || PARTNER_NUMMER || '|' || PARTNER_SUCHNAME || '|' || FTP_NAME "
                                    "|| '|' || EDI_NAME from EDI_PARTNER where NUMMER = %1")
                         .arg(*nr))
                  .toString(),
              QStringLiteral("K|20001|XYZ|XYZ|XYZ AG"));
    // the same FTP name again, or one a file name cannot carry: refused by the database, nothing written
    for (const char* ftp : {"XYZ", "../A"})
        EXPECT_FALSE(m_dienst->_Partner_Append(20001, QStringLiteral("XYZ"), QLatin1String(ftp), QStringLiteral("X")))
            << ftp;
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_PARTNER")), 1);

    TEDI_Partnerdaten d;
    d.Nummer = *nr;
    d.FtpName = QStringLiteral("xyz-2");
    d.EdiName = QStringLiteral("xyz");
    d.Format = QStringLiteral("VDA");
    d.VdaDatenSender = QStringLiteral("SEND");
    ASSERT_TRUE(m_dienst->_Partner_Update(d));
    // No where clause is needed, as the refused attempts above left a single row in the table.
    EXPECT_EQ(scalar(QStringLiteral("select FTP_NAME || '|' || EDI_FORMAT || '|' || VDA_DATEN_SENDER from EDI_PARTNER")).toString(),
              QStringLiteral("XYZ-2|VDA|SEND"));

    m_admin = false;
    // The refused call must leave the partner as it is, so that the same number can still be
    // deleted with the right switched on.
    EXPECT_FALSE(m_dienst->_Partner_Delete(*nr));
    m_admin = true;
    EXPECT_TRUE(m_dienst->_Partner_Delete(*nr));
    // Deleting keeps the row and sets its mark to J; a physical delete would give no value here.
    EXPECT_EQ(scalar(QStringLiteral("select SY_GELOESCHT from EDI_PARTNER")).toString(), QStringLiteral("J"));
}

TEST_F(EdiPartner, MessageTypesTickedUntickedAndTheirMode)
{
    const int partner = *m_dienst->_Partner_Append(20001, QStringLiteral("XYZ"), QStringLiteral("XYZ"), QStringLiteral("XYZ"));
    auto vorgaenge = *m_dienst->_Vorgaenge(partner);
    // With an empty list the loop below would pass without having checked anything.
    ASSERT_FALSE(vorgaenge.isEmpty());
    for (const TEDI_Vorgang& v : vorgaenge)
        EXPECT_FALSE(v.Zugeordnet) << v.TypText.toStdString();
    // tick the order response
    for (TEDI_Vorgang& v : vorgaenge)
        v.Zugeordnet = v.TypNr == 1100;
    // The whole list is handed over, ticked and unticked types alike; only 1100 is ticked, so one
    // live assignment is expected.
    ASSERT_TRUE(m_dienst->_Vorgaenge_Speichern(partner, vorgaenge));
    vorgaenge = *m_dienst->_Vorgaenge(partner);
    // Captures the list by reference, so that each call sees what was last loaded into it. If type
    // 1100 is missing, a default entry comes back.
    const auto ordersp = [&vorgaenge] {
        for (const TEDI_Vorgang& v : vorgaenge)
            if (v.TypNr == 1100)
                return v;
        return TEDI_Vorgang();
    };
    ASSERT_TRUE(ordersp().Zugeordnet);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_PARTNER_VERIFY where SY_GELOESCHT = 'N'")), 1);

    // the mode: only for an assignment, only by the administrator
    EXPECT_EQ(m_dienst->_Betriebsart_Setzen(0, QStringLiteral("P")).art(), TErgebnisBasis::Art::Abgebrochen);
    m_admin = false;
    // The number must come from the reloaded list, since the assignment row did not exist when the
    // list was first read.
    EXPECT_FALSE(m_dienst->_Betriebsart_Setzen(ordersp().VerifyNummer, QStringLiteral("P")));
    m_admin = true;
    ASSERT_TRUE(m_dienst->_Betriebsart_Setzen(ordersp().VerifyNummer, QStringLiteral("P")));
    EXPECT_EQ(scalar(QStringLiteral("select BETRIEBSART from EDI_PARTNER_VERIFY")).toString(), QStringLiteral("P"));

    // unticked and saved: the assignment is marked deleted, the type shows unticked
    for (TEDI_Vorgang& v : vorgaenge)
        v.Zugeordnet = false;
    ASSERT_TRUE(m_dienst->_Vorgaenge_Speichern(partner, vorgaenge));
    // Read again from the database, as the local list was already unticked by hand and would prove
    // nothing.
    vorgaenge = *m_dienst->_Vorgaenge(partner);
    EXPECT_FALSE(ordersp().Zugeordnet);
    EXPECT_EQ(anzahl(QStringLiteral("select count(*) from EDI_PARTNER_VERIFY where SY_GELOESCHT = 'N'")), 0);
}

} // namespace mv::testing
