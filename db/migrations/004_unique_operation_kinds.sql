-- 004: an operation kind's name exists once, without regard to case, so that
-- two clients cannot both add the same kind (the second gets SQLSTATE 23505,
-- shown as the kinds window's "already exists" message).  Blocked while the
-- kinds repeat a name (see the check file).
-- Revert: DROP INDEX accounts_dep.vid_oper_vid_upper_idx.
CREATE UNIQUE INDEX IF NOT EXISTS vid_oper_vid_upper_idx ON accounts_dep.vid_oper (upper(vid));
