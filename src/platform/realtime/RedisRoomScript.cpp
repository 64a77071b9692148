#include "platform/realtime/RedisRoomScript.h"

namespace realtime {

const char* const kRedisRoomScript = R"lua(
-- KEYS: 1 players (sorted set: actor -> heartbeat deadline in ms), 2 info (hash: actor ->
-- player JSON), 3 objects (hash: "actor:view" -> object JSON), 4 actor counter,
-- 5 event counter, 6 meta (hash: max), 7 the caller's own actor record (hash: actor, player),
-- a key only the caller may touch on a broker with access control: every operation but the
-- join acts only for the actor it records, so no game can act for another's actor.
-- ARGV: 1 operation, 2 channel, 3 member time-to-live (ms), 4 room time-to-live (ms), 5.. operands
local op, channel = ARGV[1], ARGV[2]
local memberTtl, roomTtl = tonumber(ARGV[3]), tonumber(ARGV[4])
local clock = redis.call('TIME')
local now = tonumber(clock[1]) * 1000 + math.floor(tonumber(clock[2]) / 1000)

local function publish(json)
  local seq = redis.call('INCR', KEYS[5])
  redis.call('PUBLISH', channel, seq .. '|' .. json)
  return seq
end

local function removeMember(actor)
  redis.call('ZREM', KEYS[1], actor)
  redis.call('HDEL', KEYS[2], actor)
  local prefix = actor .. ':'
  for _, field in ipairs(redis.call('HKEYS', KEYS[3])) do
    if string.sub(field, 1, #prefix) == prefix then redis.call('HDEL', KEYS[3], field) end
  end
  publish('{"t":"leave","actor":' .. actor .. '}')
end

local function tidy()
  if redis.call('ZCARD', KEYS[1]) == 0 then
    redis.call('DEL', KEYS[1], KEYS[2], KEYS[3], KEYS[4], KEYS[5], KEYS[6])
  else
    for i = 1, 6 do redis.call('PEXPIRE', KEYS[i], roomTtl) end
  end
end

for _, dead in ipairs(redis.call('ZRANGEBYSCORE', KEYS[1], '-inf', now)) do
  removeMember(dead)
end

if op == 'join' then
  local maxPlayers, player = tonumber(ARGV[5]), ARGV[6]
  local count = redis.call('ZCARD', KEYS[1])
  local created = 0
  if count == 0 then
    redis.call('DEL', KEYS[2], KEYS[3], KEYS[6])
    redis.call('HSET', KEYS[6], 'max', maxPlayers)
    created = 1
  elseif count >= tonumber(redis.call('HGET', KEYS[6], 'max') or '2') then
    return {0}
  end
  local actor = redis.call('INCR', KEYS[4])
  redis.call('ZADD', KEYS[1], now + memberTtl, actor)
  redis.call('HSET', KEYS[2], actor, player)
  redis.call('DEL', KEYS[7])
  redis.call('HSET', KEYS[7], 'actor', actor, 'player', player)
  redis.call('PEXPIRE', KEYS[7], memberTtl)
  local seq = publish('{"t":"join","actor":' .. actor .. ',"player":' .. player .. '}')
  tidy()
  return {1, actor, seq, created, redis.call('HGETALL', KEYS[2]), redis.call('HVALS', KEYS[3])}
end

local actor = ARGV[5]
local own = redis.call('HMGET', KEYS[7], 'actor', 'player')
if own[1] ~= actor then
  -- Not the caller's actor, or the caller's membership ran out with its heartbeat.
  tidy()
  if op == 'leave' then return 1 end
  return 0
end
if op == 'leave' then
  removeMember(actor)
  redis.call('DEL', KEYS[7])
  tidy()
  return 1
end
-- The caller's record stands for its membership: what another game took out of the shared
-- structures comes back.
if not redis.call('ZSCORE', KEYS[1], actor) then
  redis.call('ZADD', KEYS[1], now + memberTtl, actor)
  redis.call('HSET', KEYS[2], actor, own[2])
end
if op == 'beat' then
  redis.call('ZADD', KEYS[1], 'XX', now + memberTtl, actor)
  redis.call('PEXPIRE', KEYS[7], memberTtl)
elseif op == 'nick' then
  redis.call('HSET', KEYS[2], actor, ARGV[7])
  redis.call('HSET', KEYS[7], 'player', ARGV[7])
  publish(ARGV[6])
elseif op == 'create' then
  redis.call('HSET', KEYS[3], actor .. ':' .. ARGV[7], ARGV[6])
  publish(ARGV[6])
elseif op == 'destroy' then
  for i = 7, #ARGV do redis.call('HDEL', KEYS[3], actor .. ':' .. ARGV[i]) end
  publish(ARGV[6])
end
tidy()
return 1
)lua";

}  // namespace realtime
