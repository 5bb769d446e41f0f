<?php

namespace Acme\CustomerBundle\Model;

interface CustomerInterface
{
}
