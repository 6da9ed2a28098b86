-- Level 4: a filed document's note is rich text of any length; databases of
-- older levels have VARCHAR(250) here.
ALTER TABLE DOKUMENTE ALTER HINWEISTEXT TYPE BLOB SUB_TYPE TEXT;
