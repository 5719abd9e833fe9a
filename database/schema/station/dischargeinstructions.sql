-- Discharge instructions and medication sheets: one per admission. transnum
-- is the sheet's own number, given once when the sheet is first saved and
-- kept by every later save. The texts are kept as the window sent them;
-- checkupinon is the follow-up date as the window wrote it (free text in the
-- older window, a date text in the newer). changed tells whether the nurse
-- changed the loaded sheet before this save; userid is the validated user of
-- the last save, encodedby the one given with it.
CREATE SEQUENCE IF NOT EXISTS station.tbnursedischargeinstructions_transnum AS integer;

CREATE TABLE IF NOT EXISTS station.tbnursedischargeinstructions (
    transnum          integer PRIMARY KEY DEFAULT nextval('station.tbnursedischargeinstructions_transnum'),
    idnum             code NOT NULL,
    instructions      text NOT NULL DEFAULT '',
    medications       text NOT NULL DEFAULT '',
    checkupto         text NOT NULL DEFAULT '',
    checkupinon       text NOT NULL DEFAULT '',
    otherinstructions text NOT NULL DEFAULT '',
    diet              text NOT NULL DEFAULT '',
    changed           boolean NOT NULL DEFAULT false,
    userid            code,
    encodedby         code,
    transdate         timestamp NOT NULL DEFAULT station.getdate()
);
ALTER SEQUENCE station.tbnursedischargeinstructions_transnum OWNED BY station.tbnursedischargeinstructions.transnum;
CREATE UNIQUE INDEX IF NOT EXISTS tbnursedischargeinstructions_idnum ON station.tbnursedischargeinstructions (idnum);
