-- Level 3: the order's visible number is "{MV_" + an archive number + "}";
-- databases of older levels have INTEGER here.
ALTER TABLE MAILVERSAND ALTER COLUMN EMAIL_NUMMER TYPE D_EMAIL_NUMMER;
