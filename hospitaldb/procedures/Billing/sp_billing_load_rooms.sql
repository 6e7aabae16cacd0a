-- Billing..sp_billing_load_rooms
-- The rooms of the build file: search type 1 by room, 2 by room class, any other by station.
-- ?1 search type
-- Result: RoomID, RoomClassID, Station, Beds
SELECT RoomID, RoomClassID, Station, Beds FROM Build_File.tbCoRoom
 ORDER BY CASE CAST(?1 AS INTEGER) WHEN 1 THEN RoomID WHEN 2 THEN RoomClassID ELSE Station END, RoomID;
