-- The VDA usage keys offered when load carriers are packed; the text
-- begins with the key ("S = Serienbedarf"). The EDI area owns the table and
-- completes it.
CREATE TABLE EDI_VDA_LOOK_VWS (
  NUMMER       INTEGER NOT NULL,
  BEZEICHNUNG  VARCHAR(100),
  CONSTRAINT PK_EDI_VDA_LOOK_VWS PRIMARY KEY (NUMMER)
);
