-- 003: a product mark exists once, without regard to case or surrounding
-- blanks.  The products window checks for a duplicate before it writes, but
-- two clients can both pass the check; this index makes the second write
-- fail (SQLSTATE 23505), which the window shows as its "already exists"
-- message.  Blocked while the catalogue repeats a mark (see the check file).
-- Revert: DROP INDEX cmn_gds_and_srv.gds_and_srv_caption_upper_idx.
CREATE UNIQUE INDEX IF NOT EXISTS gds_and_srv_caption_upper_idx
    ON cmn_gds_and_srv.gds_and_srv (upper(trim(s_caption)));
