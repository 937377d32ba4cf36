-- 006: the daily log finds a position's worker by the person's id or by its
-- code read as a number (only when it is one: a code such as "A-17" matches
-- nobody); without this index every log opening compares every position
-- with every person.  The expression is the one the statements use, so any
-- code the enterprise holds can be indexed and nothing blocks it.
-- Revert: DROP INDEX cmn_contractor.person_s_code_number_idx.
CREATE INDEX IF NOT EXISTS person_s_code_number_idx ON cmn_contractor.person
    ((case when s_code ~ E'^[ \\t\\n\\r\\f\\v]*[+-]?[0-9]+[ \\t\\n\\r\\f\\v]*$' then s_code::numeric end));
