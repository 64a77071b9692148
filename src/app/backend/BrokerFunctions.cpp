/*
 * Holds the Lua function library that the broker runs for chat, presence and game rooms, and loads
 * it over an admin connection. Redis runs one function at a time, so other clients see a call's
 * writes as a single step. A public chat line goes from the writer's submit channel through the
 * backend to the archive function, which numbers, stores and publishes it. Room state lives in
 * keys shared by the players, while a separate key per caller records which actor it may act for.
 * A sweep gives an expiry to keys of the player-written kinds that have none.
 */
#include "BrokerFunctions.h"

namespace standin {

namespace {

// Every bound a player's write meets. Sizes are bytes; a write over a bound is refused whole.
const char* const kSource = R"lua(#!lua name=regatta_v1

local MAX_TEXT = 65536          -- a chat message or status message
local MAX_HEAD = 512            -- the names and number that frame one
local MAX_RECORD = 16384        -- one room record: a player, an object, a value stream
local MAX_ROOM_VALUE = 1024     -- a real-time presence value (the room a user is in)
local HISTORY = 100             -- past lines kept per writer and writers per channel
local HISTORY_TTL = 7 * 24 * 3600 * 1000
local MAX_PLAYERS = 16
local MAX_OBJECTS = 64          -- objects of one room

local function clamp(value, low, high)
  value = tonumber(value)
  if value == nil or value ~= value then return low end
  if value < low then return low end
  if value > high then return high end
  return math.floor(value)
end

local function tooBig(what) return redis.error_reply('TOOBIG ' .. what) end
local function badArg(what) return redis.error_reply('BADARG ' .. what) end

local function nowMs()
  local t = redis.call('TIME')
  return tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
end

-- chat ------------------------------------------------------------------------------------

local function chatPresence(keys, args)
  local head, user = string.match(keys[1] or '', '^(chat:[^:]+:)presence:([^:]+)$')
  if not head then return badArg('presence key') end
  local value, ttl = args[1] or '', tonumber(args[2])
  if #value > MAX_TEXT + MAX_HEAD then return tooBig('presence value') end
  if ttl == nil then return badArg('time to live') end
  if ttl == 0 then
    redis.call('DEL', keys[1])
  else
    redis.call('SET', keys[1], value, 'PX', clamp(ttl, 100, 60000))
  end
  if args[3] == 'publish' then redis.call('PUBLISH', head .. 'status:' .. user, value) end
  return 1
end

local function chatPrivate(keys, args)
  local payload = args[3] or ''
  if #payload > MAX_TEXT + MAX_HEAD then return tooBig('message') end
  redis.call('PUBLISH', args[1], payload)
  if args[2] and args[2] ~= '' then redis.call('PUBLISH', args[2], payload) end
  return 1
end

-- A public line goes to the backend first, on the writer's own channel that only the
-- backend listens to: ARGV the writer's submit channel, the (escaped) public channel, text.
local function chatLine(keys, args)
  local channel, text = args[2] or '', args[3] or ''
  if #text > MAX_TEXT then return tooBig('line') end
  if #channel == 0 or #channel > MAX_HEAD or string.find(channel, '[%c:]') then
    return badArg('channel')
  end
  redis.call('PUBLISH', args[1], channel .. '\n' .. text)
  return 1
end

-- The backend's own step (its users alone hold the rights on these keys): numbers the line
-- with the channel's counter, keeps it in the writer's past lines, marks the writer in the
-- channel's index of recent writers and publishes it where the games listen, in that order,
-- so a line anyone has seen is already in the history.
-- KEYS: counter, the writer's history, the writers; ARGV: line channel, writer, text.
local function chatArchive(keys, args)
  local text = args[3] or ''
  if #text > MAX_TEXT then return tooBig('line') end
  local n = redis.call('INCR', keys[1])
  local line = n .. '\n' .. text
  redis.call('RPUSH', keys[2], line)
  redis.call('LTRIM', keys[2], -HISTORY, -1)
  redis.call('ZADD', keys[3], n, args[2])
  redis.call('ZREMRANGEBYRANK', keys[3], 0, -HISTORY - 1)
  for i = 1, 3 do redis.call('PEXPIRE', keys[i], HISTORY_TTL) end
  redis.call('PUBLISH', args[1], line)
  return n
end

-- real time -------------------------------------------------------------------------------

local function rtPresence(keys, args)
  local value, ttl = args[1] or '', tonumber(args[2])
  if #value > MAX_ROOM_VALUE then return tooBig('presence value') end
  if ttl == nil then return badArg('time to live') end
  if ttl == 0 then
    redis.call('DEL', keys[1])
  else
    redis.call('SET', keys[1], value, 'EX', clamp(ttl, 1, 60))
  end
  return 1
end

local function rtStream(keys, args)
  local record = args[2] or ''
  if #record > MAX_RECORD then return tooBig('record') end
  redis.call('PUBLISH', args[1], record)
  return 1
end

-- KEYS: 1 players (sorted set: actor -> heartbeat deadline in ms), 2 info (hash: actor ->
-- player JSON), 3 objects (hash: "actor:view" -> object JSON), 4 actor counter,
-- 5 event counter, 6 meta (hash: max), 7 the caller's own actor record (hash: actor, player),
-- a key only the caller may touch: every operation but the join acts only for the actor it
-- records, so no game can act for another's actor.
-- ARGV: 1 operation, 2 channel, 3 member time-to-live (ms), 4 room time-to-live (ms), 5.. operands
local function rtRoom(keys, args)
  if #keys ~= 7 then return badArg('room keys') end
  -- The operands are a few records, or the views of one player's objects.
  if #args > 7 + MAX_OBJECTS then return badArg('operands') end
  for i = 5, #args do
    if #args[i] > MAX_RECORD then return tooBig('record') end
  end
  local op, channel = args[1], args[2]
  local memberTtl = clamp(args[3], 1000, 60000)
  local roomTtl = clamp(args[4], memberTtl, 600000)
  local now = nowMs()

  local function publish(json)
    local seq = redis.call('INCR', keys[5])
    redis.call('PUBLISH', channel, seq .. '|' .. json)
    return seq
  end

  local function removeMember(actor)
    redis.call('ZREM', keys[1], actor)
    redis.call('HDEL', keys[2], actor)
    local prefix = actor .. ':'
    if redis.call('HLEN', keys[3]) > MAX_OBJECTS then
      redis.call('DEL', keys[3])  -- not written by this library: nothing in it holds
    else
      for _, field in ipairs(redis.call('HKEYS', keys[3])) do
        if string.sub(field, 1, #prefix) == prefix then redis.call('HDEL', keys[3], field) end
      end
    end
    publish('{"t":"leave","actor":' .. actor .. '}')
  end

  local function tidy()
    if redis.call('ZCARD', keys[1]) == 0 then
      redis.call('DEL', keys[1], keys[2], keys[3], keys[4], keys[5], keys[6])
    else
      for i = 1, 6 do redis.call('PEXPIRE', keys[i], roomTtl) end
    end
  end

  for _, dead in ipairs(redis.call('ZRANGEBYSCORE', keys[1], '-inf', now, 'LIMIT', 0,
                                   MAX_PLAYERS)) do
    removeMember(dead)
  end

  if op == 'join' then
    local maxPlayers, player = clamp(args[5], 1, MAX_PLAYERS), args[6] or ''
    local count = redis.call('ZCARD', keys[1])
    local created = 0
    if count == 0 then
      redis.call('DEL', keys[2], keys[3], keys[6])
      redis.call('HSET', keys[6], 'max', maxPlayers)
      created = 1
    elseif count >= clamp(redis.call('HGET', keys[6], 'max') or 2, 1, MAX_PLAYERS) then
      return {0}
    end
    local actor = redis.call('INCR', keys[4])
    redis.call('ZADD', keys[1], now + memberTtl, actor)
    redis.call('HSET', keys[2], actor, player)
    redis.call('DEL', keys[7])
    redis.call('HSET', keys[7], 'actor', actor, 'player', player)
    redis.call('PEXPIRE', keys[7], memberTtl)
    local seq = publish('{"t":"join","actor":' .. actor .. ',"player":' .. player .. '}')
    tidy()
    return {1, actor, seq, created, redis.call('HGETALL', keys[2]), redis.call('HVALS', keys[3])}
  end

  local actor = args[5]
  local own = redis.call('HMGET', keys[7], 'actor', 'player')
  if own[1] ~= actor then
    -- Not the caller's actor, or the caller's membership ran out with its heartbeat.
    tidy()
    if op == 'leave' then return 1 end
    return 0
  end
  if op == 'leave' then
    removeMember(actor)
    redis.call('DEL', keys[7])
    tidy()
    return 1
  end
  -- The caller's record stands for its membership: what another game took out of the shared
  -- structures comes back.
  if not redis.call('ZSCORE', keys[1], actor) then
    redis.call('ZADD', keys[1], now + memberTtl, actor)
    redis.call('HSET', keys[2], actor, own[2])
  end
  if op == 'beat' then
    redis.call('ZADD', keys[1], 'XX', now + memberTtl, actor)
    redis.call('PEXPIRE', keys[7], memberTtl)
  elseif op == 'nick' then
    redis.call('HSET', keys[2], actor, args[7] or '')
    redis.call('HSET', keys[7], 'player', args[7] or '')
    publish(args[6] or '')
  elseif op == 'create' then
    local field = actor .. ':' .. (args[7] or '')
    if redis.call('HEXISTS', keys[3], field) == 0 and
       redis.call('HLEN', keys[3]) >= MAX_OBJECTS then
      return tooBig('objects')
    end
    redis.call('HSET', keys[3], field, args[6] or '')
    publish(args[6] or '')
  elseif op == 'destroy' then
    for i = 7, #args do redis.call('HDEL', keys[3], actor .. ':' .. args[i]) end
    publish(args[6] or '')
  else
    return badArg('operation')
  end
  tidy()
  return 1
end

-- The backend's own sweep (SCAN is not a player's): one step over the key space, giving
-- every key of the kinds a player may write by hand that has no expiry the room's longest
-- life, so nothing a player writes outside the functions stays for good.
-- ARGV: cursor, keys per step, time to live (ms); returns the next cursor.
local SWEPT = {'^chat:[^:]+:presence:', '^rt:[^:]+:presence:', '^rt:[^:]+:room:',
               '^rt:[^:]+:actor:'}
local function sweep(keys, args)
  local step = redis.call('SCAN', args[1] or '0', 'COUNT', clamp(args[2], 1, 10000))
  local ttl = clamp(args[3], 1000, 600000)
  for _, key in ipairs(step[2]) do
    for _, kind in ipairs(SWEPT) do
      if string.find(key, kind) then
        if redis.call('PTTL', key) == -1 then redis.call('PEXPIRE', key, ttl) end
        break
      end
    end
  end
  return step[1]
end

redis.register_function('regatta_v1_chat_presence', chatPresence)
redis.register_function{function_name = 'regatta_v1_chat_private', callback = chatPrivate,
                        flags = {'allow-oom'}}
redis.register_function{function_name = 'regatta_v1_chat_line', callback = chatLine,
                        flags = {'allow-oom'}}
redis.register_function('regatta_v1_chat_archive', chatArchive)
redis.register_function{function_name = 'regatta_v1_sweep', callback = sweep,
                        flags = {'allow-oom'}}
redis.register_function('regatta_v1_rt_presence', rtPresence)
redis.register_function('regatta_v1_rt_room', rtRoom)
redis.register_function{function_name = 'regatta_v1_rt_stream', callback = rtStream,
                        flags = {'allow-oom'}}
)lua";

}  // namespace

// Room membership is a deadline: a join at 100000 ms with a member time of 5000 scores the actor
// 105000, and a beat at 103000 moves that to 108000. No timer removes anyone; a room call that
// passes its argument checks first evicts actors whose deadline is reached, at most 16, publishing
// a leave for each. The caller's own record expires after the same member time, so a beat that
// comes too late finds none and gets 0. The room time is raised to at least the member time: 1000
// asked with a member time of 30000 gives 30000.
const std::string& BrokerFunctions::Source() {
    // Built once, on the first call, so the returned reference stays valid. The #! line must
    // directly follow the opening of the raw string, since Redis reads the engine and library name
    // from the first line. In the chat archive, 101 writers make the rank range 0 to -101 cover
    // just rank 0, the writer whose latest line is oldest; with 100 writers it covers nobody. The
    // submit step refuses control characters in a channel name because the first newline of its
    // message marks where the name ends and the text begins.
    static const std::string source(kSource);
    return source;
}

// Returns false with the reason in error, and leaves error untouched on success. It must succeed
// before the chat, presence and room functions of this script can be called, and the connection's
// user needs the right to run FUNCTION LOAD. Running it again, for instance at each start, is
// fine.
bool BrokerFunctions::Load(redis::Connection& admin, std::string& error) {
    // Without REPLACE a second load would fail because the library name exists already. With it
    // the whole library is swapped at once: a function taken out of the script disappears from the
    // broker, but stored keys stay, so a changed key layout will meet values written under the
    // former one. If the script does not compile, or another library owns one of its function
    // names, the load fails and the earlier library remains.
    auto result = admin.Run({"FUNCTION", "LOAD", "REPLACE", Source()});
    if (!result.ok) {
        error = result.text;
        return false;
    }
    // Redis answers a successful load with the library name it read from the #! line, so that line
    // and kLibrary must change together. At this point the script is already loaded under its own
    // name, and returning false does not take it out again.
    if (result.text != kLibrary) {
        error = "the broker loaded \"" + result.text + "\" in place of " + kLibrary;
        return false;
    }
    // The functions can now be called with FCALL. When Redis is at its memory limit it refuses
    // those registered without allow-oom. The flagged ones only publish or, in the sweep, set
    // expiries, so they store no new values and keep working. The sweep covers the key space over
    // several calls, each given the cursor the last one returned, until it returns 0.
    return true;
}

}  // namespace standin
